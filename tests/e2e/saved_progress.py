"""Reading a data folder's progress database from an end-to-end test."""
import os
import sqlite3


def saved_value(data, key):
    """(PRAGMA integrity_check's answer, the value saved under key or None).

    A plain reader, not an immutable one: the last commits of a game that is still running may be
    in the write-ahead log."""
    connection = sqlite3.connect(f"file:{os.path.join(data, 'progress.db')}?mode=ro", uri=True)
    try:
        check = connection.execute("PRAGMA integrity_check").fetchone()[0]
        row = connection.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    finally:
        connection.close()
    return check, row[0] if row else None
