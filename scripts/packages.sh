# Sourced by ./play and ./check: installs what packages.txt lists and this machine lacks.

listed_packages() {
  local section
  for section in "$@"; do
    awk -v wanted="[$section]" '/^\[/ {inside = ($0 == wanted); next} inside && /^[a-z]/' packages.txt
  done
}

# install_packages SECTION...
install_packages() {
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    [ -d build ] || echo "This is not Debian. Spinhall needs the equivalents of:" $(listed_packages "$@") >&2
    return
  fi

  local installed missing
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | awk '$1 == "installed" {print $2}')
  missing=$(listed_packages "$@" | grep -vxF "$installed" || true)
  [ -n "$missing" ] || return 0

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    # sudo may ask for a password; one who may not use it at all is told what to run instead.
    if ! command -v sudo >/dev/null || ! { sudo -n true 2>/dev/null || sudo -v; }; then
      echo "Spinhall needs packages that only root can install. As root, run:" >&2
      echo "    apt-get update && apt-get install -y --no-install-recommends" $missing >&2
      echo "and then run $0 again." >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing:" $missing >&2
  "${as_root[@]}" apt-get update -qq >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
}

# build PRESET: configures it the first time and builds what is stale.
build() {
  [ -f "build/$1/build.ninja" ] || cmake --preset "$1" --log-level=WARNING >&2
  cmake --build --preset "$1" >&2
}
