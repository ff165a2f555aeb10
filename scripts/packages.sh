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
    if ! command -v sudo >/dev/null; then
      echo "Please run as root: apt-get install" $missing >&2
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
