#!/usr/bin/python3
"""clang-tidy with a memory of clean translation units, for run-clang-tidy's -clang-tidy-binary.

A translation unit that clang-tidy found clean is not checked again while nothing it is made of has
changed: the key is the hash of the clang-tidy binary (its file), the configuration (.clang-tidy), the
arguments, the compile command and the unit as the preprocessor gives it with comments and macro
definitions kept (every header's text, NOLINT comments and unused macros included). Anything else runs clang-tidy
itself; only a clean result (exit 0, no finding printed) is remembered, so every finding shows on
every run. The memory lives in CLANG_TIDY_CACHE (a folder; made when missing) and, read only, in the
list CLANG_TIDY_CLEAN_LIST (lines "PATH KEY"), which the tree carries so that a fresh clone on a machine
with the same packages starts with it. Paths below the tree's root (CLANG_TIDY_ROOT, else the working
folder) count from it, so clones of the tree share the memory. Where CLANG_TIDY_CLEAN_SEEN names a
folder, every unit found clean this run leaves a file there, named by its key, holding its path.
"""

import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

TIDY = os.environ.get("CLANG_TIDY", "clang-tidy")


def compile_command(build_path, source):
    with open(os.path.join(build_path, "compile_commands.json"), encoding="utf-8") as database:
        for entry in json.load(database):
            path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if path == source:
                arguments = entry.get("arguments") or shlex.split(entry["command"])
                return entry["directory"], arguments
    return None, None


def preprocessed(directory, arguments):
    """The unit as the compiler's preprocessor sees it, comments and #defines kept."""
    command, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif argument not in ("-c", "-MD", "-MMD"):
            command.append(argument)
    result = subprocess.run(command + ["-E", "-C", "-dD"], cwd=directory, capture_output=True, check=False)
    return result.stdout if result.returncode == 0 else None


def main():
    arguments = sys.argv[1:]
    build_path = next((a.split("=", 1)[1] for a in arguments if a.startswith("-p=")), None)
    sources = [a for a in arguments if not a.startswith("-")]
    cache = os.environ.get("CLANG_TIDY_CACHE")
    key = None
    if cache and build_path and len(sources) == 1:
        source = os.path.normpath(os.path.abspath(sources[0]))
        directory, command = compile_command(build_path, source)
        unit = preprocessed(directory, command) if command else None
        if unit is not None:
            root = os.environ.get("CLANG_TIDY_ROOT", os.getcwd()).encode()
            digest = hashlib.sha256()
            parts = (identity(TIDY), config(source), "\0".join(arguments).encode(), "\0".join(command).encode(), unit)
            for part in parts:
                digest.update(hashlib.sha256(part.replace(root, b"<root>")).digest())
            key = os.path.join(cache, digest.hexdigest())
            if os.path.exists(key) or digest.hexdigest() in listed_clean():
                seen(digest.hexdigest(), source, root)
                return 0
    result = subprocess.run([TIDY] + arguments, capture_output=True, check=False)
    sys.stdout.buffer.write(result.stdout)
    sys.stderr.buffer.write(result.stderr)
    printed = re.sub(rb"\x1b\[[0-9;]*m", b"", result.stdout + result.stderr)
    found = b"warning:" in printed or b"error:" in printed
    if key and result.returncode == 0 and not found:
        os.makedirs(cache, exist_ok=True)
        with open(key, "wb"):
            pass
        seen(os.path.basename(key), source, root)
    return result.returncode


def listed_clean():
    """The keys of the list the tree carries."""
    path = os.environ.get("CLANG_TIDY_CLEAN_LIST")
    if not path or not os.path.isfile(path):
        return set()
    with open(path, encoding="utf-8") as listing:
        return {line.split()[-1] for line in listing if line.strip() and not line.startswith("#")}


def seen(key, source, root):
    folder = os.environ.get("CLANG_TIDY_CLEAN_SEEN")
    if folder:
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, key), "wb") as mark:
            mark.write(os.path.relpath(source, root.decode()).encode())


def identity(program):
    """Which clang-tidy this is: its file, size and time of change (cheaper than asking it)."""
    path = os.path.realpath(shutil.which(program) or program)
    facts = os.stat(path)
    return f"{path}\0{facts.st_size}\0{facts.st_mtime_ns}".encode()


def config(source):
    """Every .clang-tidy from the source's folder up to the root, nearest first."""
    parts, folder = [], os.path.dirname(source)
    while True:
        path = os.path.join(folder, ".clang-tidy")
        if os.path.isfile(path):
            with open(path, "rb") as file:
                parts.append(path.encode() + b"\0" + file.read())
        parent = os.path.dirname(folder)
        if parent == folder:
            return b"\0".join(parts)
        folder = parent


if __name__ == "__main__":
    sys.exit(main())
