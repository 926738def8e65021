#!/usr/bin/python3
"""moc, with a cache of its output that a clone of the checkout in another folder hits.

moc is the slowest step of a build that the compiler cache has already made cheap: it
reads every header a file includes (well over a thousand for a test of a window), and
nothing caches it. This stands in for moc in the build (AUTOMOC_EXECUTABLE, see
VandrelBuildCost.cmake) and works as the compiler cache's direct mode does:

  * the key is moc itself, its arguments and the input's path, with the checkout's folder
    (the base) written as a placeholder, so that another clone has the same key;
  * under a key lie the results of earlier runs, each with the files moc read then (from
    its dependency file) and the digest of their contents; a result is used only when
    every one of those files still has that content;
  * otherwise moc runs, and its output, dependency file and messages are stored.

Only the plain form the build uses is cached (-D, -U, -I, --include, --output-dep-file,
-o and one input); any other call, a failing moc, or an output that names the base's
absolute path runs moc as it is. CCACHE_DISABLE turns the cache off with the compiler's.

    moc_cache.py --moc <real moc> --base <checkout> -- <moc arguments>

The cache lies in VANDREL_MOC_CACHE_DIR, or ~/.cache/vandrel-moc (XDG_CACHE_HOME); it is
kept under VANDREL_MOC_CACHE_MAX_MB megabytes (256) by removing what was used least lately.
Its file "tally" holds a letter per call: "h" for a hit, "m" for a miss (scripts/ci-cost.sh).
"""
# A hit must cost little next to moc's second or so: only modules that load in well under
# a millisecond are imported up front (subprocess, on a miss only); records are marshalled.
import marshal
import os
import sys
import zlib

try:
    from _blake2 import blake2b
except ImportError:
    from hashlib import blake2b

VERSION = b"vandrel moc cache 2"
# Every stored file starts with this and the digest of the rest: marshal trusts its input
# (a stray or damaged file can make it ask for gigabytes), so nothing unchecked reaches it.
MAGIC = VERSION + b"\n"
BASE = "@BASE@"
KEPT_PER_KEY = 8


def digest(data):
    return blake2b(data, digest_size=20).hexdigest()


def file_digest(path):
    try:
        with open(path, "rb") as file:
            return digest(file.read())
    except OSError:
        return None


def cache_root():
    root = os.environ.get("VANDREL_MOC_CACHE_DIR")
    if root:
        return root
    home = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(home, "vandrel-moc")


def plain_call(args):
    """The output path and the input path when args are the plain form cached, else None."""
    output = source = None
    depfile = False
    i = 0
    while i < len(args):
        arg = args[i]
        if arg in ("-o", "--include"):
            if i + 1 >= len(args):
                return None
            if arg == "-o":
                output = args[i + 1]
            i += 2
            continue
        if arg == "--output-dep-file":
            depfile = True
        elif arg[:2] in ("-D", "-U", "-I") and len(arg) > 2:
            pass
        elif arg.startswith(("-", "@")) or source is not None:
            return None
        else:
            source = arg
        i += 1
    if output is None or source is None:
        return None
    return output, source, depfile


def dependency_paths(text):
    """The prerequisites of a Make-style rule as moc writes it (blanks escaped with '\\')."""
    body = text.split(": ", 1)[1] if ": " in text else ""
    paths, current, i = [], [], 0
    while i < len(body):
        char = body[i]
        if char == "\\" and i + 1 < len(body):
            following = body[i + 1]
            if following == "\n":
                i += 2
                continue
            current.append(following)
            i += 2
            continue
        if char in " \t\n":
            if current:
                paths.append("".join(current))
                current = []
        else:
            current.append(char)
        i += 1
    if current:
        paths.append("".join(current))
    return paths


def write_atomically(path, data):
    """Writes through a file of this process's own, so that a reader never sees half of it."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = f"{path}.{os.getpid()}.tmp"
    try:
        with open(temporary, "wb") as file:
            file.write(data)
        os.replace(temporary, path)
    except BaseException:
        try:
            os.unlink(temporary)
        except OSError:
            pass
        raise


def read_packed(path):
    with open(path, "rb") as file:
        data = file.read()
    check = data[len(MAGIC):len(MAGIC) + 20]
    payload = data[len(MAGIC) + 20:]
    if not data.startswith(MAGIC) or blake2b(payload, digest_size=20).digest() != check:
        raise ValueError(f"{path} is not a record of this cache")
    return marshal.loads(zlib.decompress(payload))


def packed(record):
    payload = zlib.compress(marshal.dumps(record))
    return MAGIC + blake2b(payload, digest_size=20).digest() + payload


class Cache:
    def __init__(self, root, base):
        self.root = root
        self.base = base

    def hide(self, text):
        return text.replace(self.base + "/", BASE + "/")

    def show(self, text):
        return text.replace(BASE + "/", self.base + "/")

    def manifest_path(self, key):
        return os.path.join(self.root, "keys", key[:2], key + ".z")

    def result_path(self, result):
        return os.path.join(self.root, "results", result[:2], result + ".z")

    def count(self, outcome):
        """Appends a letter to the tally of outcomes: "h" a hit, "m" a miss that moc answered."""
        try:
            os.makedirs(self.root, exist_ok=True)
            tally = os.open(os.path.join(self.root, "tally"), os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
            os.write(tally, outcome)
            os.close(tally)
        except OSError:
            pass

    def look_up(self, key):
        """The stored result whose files all have their recorded contents, or None."""
        try:
            entries = read_packed(self.manifest_path(key))
            for files, name in entries:
                if all(file_digest(self.show(path)) == expected for path, expected in files):
                    result = read_packed(self.result_path(name))
                    for used in (self.manifest_path(key), self.result_path(name)):
                        os.utime(used)
                    return result
        except Exception:  # whatever is wrong with the cache, moc itself can answer
            pass
        return None

    def store(self, key, files, result):
        data = packed(result)
        name = digest(data)
        write_atomically(self.result_path(name), data)
        try:
            entries = read_packed(self.manifest_path(key))
        except Exception:
            entries = []
        entries = [(files, name)] + [entry for entry in entries if entry[0] != files]
        write_atomically(self.manifest_path(key), packed(entries[:KEPT_PER_KEY]))

    def trim(self, limit_bytes):
        """Removes the files used least lately until the cache holds a fifth less than its limit."""
        found = []
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                try:
                    info = os.stat(path)
                except OSError:
                    continue
                found.append((info.st_mtime, info.st_size, path))
        total = sum(size for _, size, _ in found)
        if total <= limit_bytes:
            return
        for _, size, path in sorted(found):
            if total <= limit_bytes * 0.8:
                break
            try:
                os.unlink(path)
                total -= size
            except OSError:
                pass


def run_moc(moc, args):
    import subprocess
    done = subprocess.run([moc] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    sys.stdout.buffer.write(done.stdout)
    sys.stderr.buffer.write(done.stderr)
    return done


def cached_moc(moc, base, args):
    call = plain_call(args)
    usable = (call is not None
              and os.environ.get("CCACHE_DISABLE", "").lower() in ("", "0", "false", "no", "disable")
              and os.path.isabs(base) and "\n" not in base)
    if not usable:
        os.execv(moc, [moc] + args)
    output, source, depfile = call
    cache = Cache(cache_root(), base.rstrip("/"))
    moc_info = os.stat(moc)
    key = digest(b"\0".join([VERSION, moc.encode(), str(moc_info.st_size).encode(),
                             str(moc_info.st_mtime_ns).encode()]
                            + [cache.hide(arg).encode() for arg in args]))

    found = cache.look_up(key)
    if found is not None:
        write_atomically(output, found["output"])
        if depfile:
            write_atomically(output + ".d", cache.show(found["depfile"].decode()).encode())
        sys.stdout.buffer.write(found["stdout"])
        sys.stderr.buffer.write(cache.show(found["stderr"].decode("utf-8", "replace")).encode())
        cache.count(b"h")
        return 0

    done = run_moc(moc, args)
    cache.count(b"m")
    if done.returncode != 0 or not depfile:
        return done.returncode
    try:
        with open(output, "rb") as file:
            text = file.read()
        with open(output + ".d", encoding="utf-8") as file:
            dependencies = file.read()
        if cache.base.encode() in text:
            return 0
        files = []
        for path in dict.fromkeys(dependency_paths(dependencies) + [source]):
            content = file_digest(path)
            if content is None:
                return 0
            files.append([cache.hide(path), content])
        cache.store(key, files, {
            "output": text,
            "depfile": cache.hide(dependencies).encode(),
            "stdout": done.stdout,
            "stderr": cache.hide(done.stderr.decode("utf-8", "replace")).encode(),
        })
        if os.urandom(1)[0] < 4:  # now and then (one store in 64)
            cache.trim(int(os.environ.get("VANDREL_MOC_CACHE_MAX_MB", "256")) * 1024 * 1024)
    except Exception as error:  # moc has answered; a cache that cannot keep it must not fail the build
        print(f"moc cache: not stored ({error})", file=sys.stderr)
    return 0


def main(argv):
    if len(argv) < 5 or argv[0] != "--moc" or argv[2] != "--base" or argv[4] != "--":
        print("usage: moc_cache.py --moc <moc> --base <checkout> -- <moc arguments>", file=sys.stderr)
        return 2
    return cached_moc(argv[1], argv[3], argv[5:])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
