# What tools/test-web and tools/bench-web need before they start Chromium: the site
# (tools/web), the desktop game they compare it with (build/cogniflux), and the pinned
# DevTools client in tools/web-test/node_modules. Sourced from the top of the tree.
source tools/lib/progress.bash
progress_open "$(basename "$0")"
progress_stage "building the site" tools/web
progress_install run
progress_stage "configuring the desktop game" cmake -S . -B build "-DCOGNIFLUX_WERROR=${COGNIFLUX_WERROR:-OFF}"
progress_percent "building the desktop game" cmake --build build -j "${JOBS:-$(nproc)}" --target cogniflux
# npm ci again only when the lock file changed since the last install.
if ! cmp -s tools/web-test/package-lock.json tools/web-test/node_modules/.cogniflux-lock 2> /dev/null; then
  progress_stage "installing the DevTools client" npm ci --prefix tools/web-test --no-audit --no-fund
  cp tools/web-test/package-lock.json tools/web-test/node_modules/.cogniflux-lock
fi
echo "full log: $progress_log"
