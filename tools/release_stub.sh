#!/bin/sh
trap 'echo "${0##*/}: the package is damaged (cut short); nothing was run. Download it again." >&2; exit 7' EXIT
# sha256 @SUM@
# OrvVPN installer package: this script followed by a gzip-compressed tar of the
# distribution folder (tools/make_release.sh). The line above holds the SHA-256 of the
# whole file without that line; it is a comment, so a damaged sum cannot change what the
# shell runs. A shell runs a script while it reads it, so everything below is one function
# called on the last line: a package cut short anywhere after the trap above ends in it.
#
# The script checks the sum before it runs anything, unpacks into a private temporary
# folder (the first of TMPDIR, /var/tmp, XDG_RUNTIME_DIR and HOME that lets programs run
# and has room), runs Install there with the arguments that are not the package's own,
# removes the folder again and ends with Install's exit code.
orv_package() {
  trap - EXIT
  payload_line=@PAYLOAD_LINE@
  version=@VERSION@
  unpacked_kib=@UNPACKED_KIB@
  name=${0##*/}
  case $- in
    *s*)
      echo "OrvInstall.run cannot be read from a pipe or standard input: run the package as a file: sh OrvInstall.run …" >&2
      exit 2 ;;
  esac
  start=${PWD:-$(pwd)}

  # Sets `resolved` to $1 taken relative to the folder the package was started from.
  # A value starting with "-" is left to Install, which reports it as missing.
  resolve() {
    case $1 in
      '' | /* | -*) resolved=$1 ;;
      *) resolved=$start/$1 ;;
    esac
  }
  resolve "$0"
  package=$(readlink -f -- "$resolved") || package=$resolved

  # The package's own options come out of the argument list; the rest goes to Install,
  # with the files it names resolved here, as Install runs in the temporary folder.
  action='' target='' keep='' help=''
  count=$#
  while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    count=$((count - 1))
    case $arg in
      --check | --list | --version | --extract | --extract=*)
        if [ -n "$action" ]; then
          echo "$name: choose one of --check, --list, --version and --extract" >&2
          exit 2
        fi
        action=${arg%%=*}
        if [ "$arg" = --extract ]; then
          if [ "$count" -eq 0 ]; then
            echo "$name: --extract needs a folder: --extract DIR" >&2
            exit 2
          fi
          arg=--extract=$1
          shift
          count=$((count - 1))
        fi
        if [ "$action" = --extract ]; then
          resolve "${arg#--extract=}"
          target=$resolved
        fi
        continue ;;
      --keep)
        keep=1
        continue ;;
      --help)
        help=1 ;;
      --dir | -dir | --log | -log)
        set -- "$@" "$arg"
        [ "$count" -gt 0 ] || continue
        resolve "$1"
        arg=$resolved
        shift
        count=$((count - 1)) ;;
      --dir=* | -dir=* | --log=* | -log=*)
        resolve "${arg#*=}"
        arg=${arg%%=*}=$resolved ;;
    esac
    set -- "$@" "$arg"
  done

  mib() { echo "$((($1 + 1023) / 1024)) MiB"; }
  if [ -n "$help" ]; then
    cat <<EOF
OrvVPN installer package $version: unpacks the installation programs into a temporary
folder (the first of TMPDIR or /tmp, /var/tmp, XDG_RUNTIME_DIR and HOME that lets
programs run and has $(mib "$unpacked_kib") free) and runs Install there with the other arguments.

Package options:
  --check              Verify the package's checksum only (exit 0, or 7 when damaged).
  --list               List the files inside.
  --version            Print the suite's version.
  --extract DIR        Unpack into DIR (a new or empty folder) and stop.
  --keep               Keep the temporary folder afterwards and say where it is.

EOF
  fi
  if [ "$action" = --version ]; then
    echo "OrvVPN installation suite $version"
    exit 0
  fi

  # OpenSSL's digest uses the processor's SHA instructions, which sha256sum does not: a third
  # of the time, on a core the unpack needs too.
  if command -v openssl >/dev/null 2>&1; then digest='openssl dgst -sha256 -r'; else digest=sha256sum; fi
  # digest_of FILE [COMMAND]: the SHA-256 of FILE without its line 3.
  digest_of() {
    # shellcheck disable=SC2086 # the command and its options
    { head -n 2 "$1" && tail -n +4 "$1"; } 2>/dev/null | ${2:-$digest}
  }
  # verify FILE: the sum on line 3 matches the rest of FILE. An OpenSSL that does not work
  # here must not make a sound package look damaged: a mismatch is looked at again.
  verify() {
    sum=$(sed -n '3{s/^# sha256 //p;q}' "$1" 2>/dev/null)
    actual=$(digest_of "$1")
    [ "${actual%% *}" = "$sum" ] || [ "$digest" = sha256sum ] || actual=$(digest_of "$1" sha256sum)
    [ -n "$sum" ] && [ "${actual%% *}" = "$sum" ]
  }
  damaged() {
    echo "$name: the package is damaged (checksum mismatch); nothing was run. Download it again." >&2
    exit 7
  }
  # unpack FILE FOLDER [TAR OPTION]: the payload of FILE into FOLDER; tar's first complaint
  # ends up in `complaint`.
  unpack() {
    # shellcheck disable=SC2086 # the option is one word or none
    complaint=$(tail -n +"$payload_line" "$1" | gzip -dc | tar -x -f - -C "$2" $3 2>&1 >/dev/null) && return 0
    complaint=${complaint%%
*}
    return 1
  }
  # True when a program in folder $1 can be started: hardened machines mount /tmp, and
  # often /var/tmp, "noexec". The probe stays in the folder, which goes as a whole.
  runnable() {
    printf '#!/bin/sh\n' >"$1/.probe" && chmod 700 "$1/.probe" && "$1/.probe" 2>/dev/null
  }
  # True when an account other than root could change file $1 or one of its folders: root
  # then unpacks a copy of its own instead. One stat call looks at all of them, the file
  # first: each must belong to root and not be writable by others (a folder may be, if
  # sticky).
  changeable() {
    path=$1
    set --
    while [ -n "$path" ]; do
      [ ! -L "$path" ] || return 0
      set -- "$@" "$path"
      path=${path%/*}
    done
    wanted=$(($# + 1))
    stat -c '%u %a' -- "$@" / 2>/dev/null | {
      seen=0
      while read -r owner mode; do
        seen=$((seen + 1))
        [ "$owner" = 0 ] || exit 0
        if [ $((0$mode & 022)) -ne 0 ] && { [ "$seen" = 1 ] || [ $((0$mode & 01000)) -eq 0 ]; }; then
          exit 0
        fi
      done
      [ "$seen" != "$wanted" ]
    }
  }
  # An installation checks the sum while the payload unpacks (below); the rest before.
  copy=
  if [ "$(id -u)" = 0 ] && [ "$action" != --check ] && [ "$action" != --list ] && changeable "$package"; then
    copy=1
  elif [ -n "$action" ]; then
    verify "$package" || damaged
  fi
  if [ "$action" = --check ]; then
    echo "$name: the checksum is right"
    exit 0
  fi
  if [ "$action" = --list ]; then
    tail -n +"$payload_line" "$package" | gzip -dc | tar -t -f -
    exit
  fi

  # The temporary folder: the unpacked programs, and for root the package's own copy.
  need=$unpacked_kib
  if [ -n "$copy" ]; then need=$((need + ($(stat -c %s -- "$package") + 1023) / 1024)); fi
  if [ "$action" = --extract ]; then
    if [ -e "$target" ] && [ ! -d "$target" ]; then
      echo "$name: $target is not a folder" >&2
      exit 2
    fi
    if [ -n "$(ls -A -- "$target" 2>/dev/null)" ]; then
      echo "$name: $target is not empty; --extract needs a new or empty folder" >&2
      exit 2
    fi
    mkdir -p -- "$target" || exit 1
    [ -n "$copy" ] || need=0
    need=$((need - unpacked_kib))
  fi
  tmp=
  candidate=
  # shellcheck disable=SC2154 # `tmp` and `candidate` are set when the trap runs
  trap 'if [ -n "$keep" ] && [ -n "$tmp" ]; then echo "$name: kept the temporary folder $tmp" >&2; else rm -rf "$candidate"; fi' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  tried=
  if [ "$action" != --extract ] || [ -n "$copy" ]; then
    for base in "${TMPDIR:-/tmp}" /var/tmp "${XDG_RUNTIME_DIR:-}" "${HOME:-}"; do
      [ -n "$base" ] && [ -d "$base" ] || continue
      free=$(df -Pk -- "$base" 2>/dev/null | { read -r _ && read -r _ _ _ free _ && echo "$free"; })
      if [ -n "$free" ] && [ "$free" -lt "$need" ]; then
        echo "$name: the package needs $(mib "$need") in a temporary folder; $base has $(mib "$free") free, trying the next folder" >&2
        tried="$tried, $base ($(mib "$free") free)"
        continue
      fi
      candidate=$(mktemp -d "$base/OrvInstall.XXXXXXXX" 2>/dev/null) || continue
      if [ "$action" != --extract ] && ! runnable "$candidate"; then
        tried="$tried, $base (programs cannot run there)"
      elif [ -n "$copy" ] && ! cp -- "$package" "$candidate/OrvInstall.run"; then
        tried="$tried, $base (no room for the package's copy)"
      else
        source=$package
        [ -z "$copy" ] || source=$candidate/OrvInstall.run
        if [ "$action" = --extract ]; then
          verify "$source" || damaged
          break
        fi
        # The sum is checked on another core while the payload unpacks into this private
        # folder; nothing in it runs, and a damaged package takes it away again.
        verify "$source" &
        verifier=$!
        unpack "$source" "$candidate"
        unpacked=$?
        wait "$verifier" || damaged
        if [ "$unpacked" -eq 0 ]; then
          tmp=$candidate
          break
        fi
        echo "$name: cannot unpack into $base ($complaint); trying the next folder" >&2
        tried="$tried, $base ($complaint)"
      fi
      rm -rf "$candidate"
      candidate=
    done
    if [ -z "$candidate" ]; then
      [ -n "$copy" ] || verify "$package" || damaged
      echo "$name: no temporary folder lets programs run and has the $(mib "$need") the package needs (tried${tried#,}); set TMPDIR to a folder that does" >&2
      exit 1
    fi
  fi

  if [ "$action" = --extract ]; then
    source=$package
    [ -z "$copy" ] || source=$candidate/OrvInstall.run
    if ! unpack "$source" "$target" --strip-components=1; then
      echo "$name: cannot unpack into $target ($complaint)" >&2
      exit 1
    fi
    echo "$name: unpacked into $target"
    exit 0
  fi

  # Install copies the folder it was started from, and writes the run scripts into its
  # working folder so that they travel with that copy.
  cd "$tmp/OrvVPN" || exit 1
  ORV_PACKAGE=$package
  export ORV_PACKAGE
  # Install runs in the background so that a signal to the package reaches it at once: the
  # shell would otherwise act on it only after Install has ended. A background program
  # ignores SIGINT, so every signal goes on as SIGTERM.
  ./Install "$@" <&0 &
  child=$!
  trap 'kill -TERM "$child" 2>/dev/null' HUP INT TERM
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
  done
  exit "$status"
}
orv_package "$@"; exit
