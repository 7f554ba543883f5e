# Sourced by devtools/screenshots/screenshot*.sh with $here set: sets up and builds the
# program, and builds the screen grabber beside it. Leaves the build folder in $dir and the
# grabber in $grab.
"$here/scripts/setup.sh"
dir="$("$here/scripts/build.sh" RelWithDebInfo | tail -n 1)"

# The screen grabber: a small Qt program of its own, built beside the program.
grab="$dir/grab_screen"
if [ ! -x "$grab" ] || [ "$here/devtools/screenshots/grab_screen.cpp" -nt "$grab" ]; then
  # shellcheck disable=SC2046
  c++ -std=c++20 -O1 -fPIC -o "$grab" "$here/devtools/screenshots/grab_screen.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
fi
