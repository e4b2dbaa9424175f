#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A running copy with N connections to its socket, each sending a byte every 2 s, then a
# later start with a data file: its exit code, time and standard error.
# Usage: bench/remise_lente.py build/bin/vilmaro [N]
import os, socket, subprocess, sys, time, tempfile, shutil
prog = sys.argv[1]
n = int(sys.argv[2]) if len(sys.argv) > 2 else 16
d = tempfile.mkdtemp()
run = os.path.join(d, "run"); os.mkdir(run, 0o700)
pdir = os.path.join(d, "p"); os.mkdir(pdir)
shutil.copy(prog, pdir + "/vilmaro")
env = dict(os.environ, XDG_RUNTIME_DIR=run, HOME=d, XDG_CONFIG_HOME=d + "/c", QT_QPA_PLATFORM="offscreen")
first = subprocess.Popen([pdir + "/vilmaro"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
sock = os.path.join(run, "vilmaro.sock")
for _ in range(200):
    if os.path.exists(sock): break
    time.sleep(0.1)
time.sleep(2)
lents = []
for i in range(n):
    s = socket.socket(socket.AF_UNIX); s.connect(sock); s.send(b"O"); lents.append(s)
kvx = os.path.join(d, "a.kvx"); open(kvx, "w").write("x\n")
t0 = time.time()
deadline = t0
p = subprocess.Popen([pdir + "/vilmaro", kvx], env=env, stderr=subprocess.PIPE)
while p.poll() is None:
    if time.time() > deadline:
        for s in lents:
            try: s.send(b"a")
            except OSError: pass
        deadline += 2
    time.sleep(0.01)
err = p.stderr.read().decode()
print(f"second start: exit {p.returncode} in {time.time()-t0:.2f} s; stderr: {err.strip()!r}")
first.terminate(); first.wait(20)
shutil.rmtree(d)
