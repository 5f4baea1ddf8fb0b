#include "engine/ui/ui_system.hpp"

namespace ck {

void UiSystem::handle(const InputEvent& event) { (void)event; (void)world_; }

}  // namespace ck
