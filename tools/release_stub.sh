#!/bin/sh
trap 'echo "${0##*/}: the package is damaged (cut short); nothing was run. Download it again." >&2; exit 7' EXIT
# sha256 @SUM@
# script sha256 @SCRIPT_SUM@
# OrvVPN installer package: this script followed by a gzip-compressed tar of the
# distribution folder (tools/make_release.sh). Line 3 holds the SHA-256 of the whole file
# without lines 3 and 4, line 4 that of this script without line 4; both are comments, so a
# damaged sum cannot change what the shell runs. A shell runs a script while it reads it,
# so everything below is one function called on the last line: a package cut short
# anywhere after the trap above ends in it.
#
# An installation checks this script's lines beside the unpack, and gzip's CRC-32 and
# length and tar's exit status cover the payload; --check takes the whole file's sum. The
# payload goes into a private folder (beside the target folder when Install runs
# unattended, so that its files can be linked into place; otherwise the first of TMPDIR,
# /var/tmp, XDG_RUNTIME_DIR and HOME that lets programs run and has room), Install runs
# there with the arguments that are not the package's own, and the folder goes again.
orv_package() {
  trap - EXIT
  payload_line=@PAYLOAD_LINE@
  payload_bytes=@PAYLOAD_BYTES@
  payload_files=@PAYLOAD_FILES@
  version=@VERSION@
  unpacked_kib=@UNPACKED_KIB@
  name=${0##*/}
  start=${PWD:-$(pwd)}
  usage() {
    echo "$name: $1 (see $name --help)" >&2
    exit 2
  }
  # Sets `resolved` to $1 taken relative to the folder the package was started from.
  # A value starting with "-" is left to Install, which reports it as missing.
  resolve() {
    case $1 in
      '' | /* | -*) resolved=$1 ;;
      *) resolved=$start/$1 ;;
    esac
  }
  # Read from a pipe, standard input or a process substitution ("bash <(cat …)") the
  # package cannot read its payload again.
  resolve "$0"
  case $- in
    *s*) resolved= ;;
  esac
  if [ ! -f "$resolved" ]; then
    echo "OrvInstall.run cannot be read from a pipe or standard input: run the package as a file: sh OrvInstall.run …" >&2
    exit 2
  fi
  package=$(cd -P -- "${resolved%/*}/" 2>/dev/null && pwd -P)/${resolved##*/} || package=$resolved

  # The package's own options come out of the argument list; the rest goes to Install,
  # with the files it names resolved here, as Install runs in the temporary folder.
  action='' target='' noexec='' keep='' quiet='' confirm='' digest_wanted='' log='' dir=''
  count=$#
  while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    count=$((count - 1))
    case $arg in
      --)
        # Everything after it is Install's, unchanged.
        while [ "$count" -gt 0 ]; do
          set -- "$@" "$1"
          shift
          count=$((count - 1))
        done
        break ;;
      -h | --help | --check | --list | --version | --info)
        [ -z "$action" ] || usage "choose one of --help, --check, --list, --version, --info and --extract"
        action=$arg
        [ "$action" != -h ] || action=--help
        continue ;;
      --extract | --extract=* | --target | --target=* | --sha256 | --sha256=*)
        option=${arg%%=*}
        if [ "$option" = "$arg" ]; then
          [ "$count" -gt 0 ] || usage "$option needs a value: $option VALUE"
          value=$1
          shift
          count=$((count - 1))
        else
          value=${arg#*=}
        fi
        case $option in
          --sha256)
            case $value in
              *[!0-9a-fA-F]*) usage "--sha256 needs the package's SHA-256 as 64 hexadecimal digits" ;;
            esac
            [ ${#value} -eq 64 ] || usage "--sha256 needs the package's SHA-256 as 64 hexadecimal digits"
            digest_wanted=$(printf '%s' "$value" | tr 'A-F' 'a-f') ;;
          *)
            [ -n "$value" ] || usage "$option needs a folder"
            [ -z "$target" ] || usage "choose one of --extract and --target"
            resolve "$value"
            target=$resolved
            [ "$option" != --extract ] || noexec=1 ;;
        esac
        continue ;;
      --noexec) noexec=1; continue ;;
      --keep) keep=1; continue ;;
      --quiet) quiet=1; continue ;;
      --confirm) confirm=1; continue ;;
      # No terminal is ever opened: accepted for the scripts that pass it to every package.
      --nox11) continue ;;
      --dir | -dir | --log | -log)
        set -- "$@" "$arg"
        [ "$count" -gt 0 ] || continue
        option=$arg
        resolve "$1"
        shift
        count=$((count - 1))
        arg=$resolved
        case $option in
          *dir) dir=$resolved ;;
          *) log=$resolved ;;
        esac ;;
      --language | -language)
        set -- "$@" "$arg"
        [ "$count" -gt 0 ] || continue
        arg=$1
        shift
        count=$((count - 1)) ;;
      --dir=* | -dir=* | --log=* | -log=*)
        resolve "${arg#*=}"
        case $arg in
          *dir=*) dir=$resolved ;;
          *) log=$resolved ;;
        esac
        arg=${arg%%=*}=$resolved ;;
      --silent | -silent | --accept-license | -accept-license | --no-autostart | -no-autostart \
        | --no-menu-entry | -no-menu-entry | --debug | -debug | --start | -start | --language=* | -language=*) ;;
      -*) usage "unknown option $arg" ;;
    esac
    set -- "$@" "$arg"
  done
  if [ -n "$noexec" ] && [ -z "$target" ]; then usage "--noexec needs --target DIR"; fi
  if [ -n "$action" ] && [ -n "$target" ]; then usage "choose one of --help, --check, --list, --version, --info and --extract"; fi
  say() { [ -n "$quiet" ] || echo "$name: $*" >&2; }

  mib() { echo "$((($1 + 1023) / 1024)) MiB"; }
  if [ "$action" = --help ]; then
    cat <<EOF
OrvVPN installer package $version: unpacks the installation programs into a private
folder (beside the installation folder when Install runs unattended, otherwise the first
of TMPDIR or /tmp, /var/tmp, XDG_RUNTIME_DIR and HOME that lets programs run and has
$(mib "$unpacked_kib") free) and runs Install there with the other arguments.

Usage: $name [package options] [Install's arguments] [-- Install's arguments]

Package options:
  -h, --help           These options, then Install's usage; nothing is unpacked.
  --info               Name, version, payload size and checksum; nothing is unpacked.
  --check              Verify the package's checksum only (exit 0, or 7 when damaged).
  --list               List the files inside.
  --version            Print the suite's version (after checking this script's lines).
  --target DIR         Unpack into DIR (a new or empty folder) and run Install from there;
                       DIR stays.
  --noexec             With --target: unpack only, run nothing.
  --extract DIR        The same as --target DIR --noexec.
  --keep               Keep the temporary folder afterwards and say where it is.
  --quiet              Print only the package's errors (Install's lines stay).
  --confirm            Ask before running Install.
  --nox11              Accepted; the package never opens a terminal.
  --sha256 HEX         Run only if the package's SHA-256 is HEX (checked on a private copy).
  --                   Everything after it goes to Install unchanged.

Exit codes: Install's, or 2 for a usage error (also no display for the wizard, or a log
file that cannot be written), 7 for a damaged package or another SHA-256 than --sha256's,
1 for anything else.

EOF
    cat <<'ORV_INSTALL_USAGE'
@INSTALL_USAGE@
ORV_INSTALL_USAGE
    exit 0
  fi

  # OpenSSL's digest uses the processor's SHA instructions, which sha256sum does not: a third
  # of the time, on a core the unpack needs too.
  if command -v openssl >/dev/null 2>&1; then digest='openssl dgst -sha256 -r'; else digest=sha256sum; fi
  # digest_of FILE [COMMAND]: the SHA-256 of FILE without lines 3 and 4.
  digest_of() {
    # shellcheck disable=SC2086 # the command and its options
    sed '3,4d' "$1" 2>/dev/null | ${2:-$digest}
  }
  # verify FILE: the sum on line 3 matches the rest of FILE. An OpenSSL that does not work
  # here must not make a sound package look damaged: a mismatch is looked at again.
  verify() {
    sum=$(sed -n '3{s/^# sha256 //p;q}' "$1" 2>/dev/null)
    actual=$(digest_of "$1")
    [ "${actual%% *}" = "$sum" ] || [ "$digest" = sha256sum ] || actual=$(digest_of "$1" sha256sum)
    [ -n "$sum" ] && [ "${actual%% *}" = "$sum" ] && script_intact "$1"
  }
  # script_intact FILE: the sum on line 4 matches this script's lines (a few kilobytes).
  script_intact() {
    script_sum=$(sed -n '4{s/^# script sha256 //p;q}' "$1" 2>/dev/null)
    script_actual=$(sed "4d;$((payload_line - 1))q" "$1" 2>/dev/null | sha256sum)
    [ -n "$script_sum" ] && [ "${script_actual%% *}" = "$script_sum" ]
  }
  damaged() {
    echo "$name: the package is damaged (checksum mismatch); nothing was run. Download it again." >&2
    exit 7
  }
  if [ "$action" = --version ]; then
    script_intact "$package" || damaged
    echo "OrvVPN installation suite $version"
    exit 0
  fi
  if [ "$action" = --info ]; then
    cat <<EOF
name:     OrvVPN installer package ($name)
version:  $version
payload:  $payload_bytes bytes (gzip-compressed tar), $payload_files files, $(mib "$unpacked_kib") unpacked
sha256:   $(sed -n '3{s/^# sha256 //p;q}' "$package") (of the file without lines 3 and 4; --check verifies it)
EOF
    exit 0
  fi

  # Install without --silent or --help opens its window: without a display the window
  # system would abort it after the unpack.
  wizard=1
  for arg in "$@"; do
    case $arg in
      --silent | -silent | --help | -help) wizard= ;;
    esac
  done
  if [ -z "$action" ] && [ -z "$noexec" ] && [ -n "$wizard" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    case ${QT_QPA_PLATFORM:-xcb} in
      xcb* | wayland*)
        echo "no display: run with --silent --accept-license --dir <folder>" >&2
        exit 2 ;;
    esac
  fi
  # A log asked for must be writable before anything is unpacked: Install would lose it
  # without a word. Nothing is created here (a link at the name stays Install's to refuse).
  if [ -n "$log" ] && [ -z "$action" ] && [ -z "$noexec" ]; then
    if [ -d "$log" ] || { [ -e "$log" ] && [ ! -w "$log" ]; } || { [ ! -e "$log" ] && [ ! -w "${log%/*}/" ]; }; then
      echo "$name: cannot write the log file $log" >&2
      exit 2
    fi
  fi

  # The effective user: /proc saves starting a program.
  uid=
  while read -r key _ effective _; do
    [ "$key" = Uid: ] && uid=$effective && break
  done </proc/self/status 2>/dev/null
  [ -n "$uid" ] || uid=$(id -u)
  # True when an account other than root could change file $1 (or, with a second
  # argument, what root creates in folder $1) or one of its folders. One stat call looks
  # at all of them, $1 first: each must belong to root and not be writable by others (a
  # folder may be, if sticky: no one else can rename what root has there).
  changeable() {
    path=$1
    first_folder=${2:+1}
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
        if [ $((0$mode & 022)) -ne 0 ] && { [ "$seen$first_folder" = 1 ] || [ $((0$mode & 01000)) -eq 0 ]; }; then
          exit 0
        fi
      done
      [ "$seen" != "$wanted" ]
    }
  }
  # Root unpacks a copy of its own when another account could change the package, and
  # whenever it was given the sum to expect (the file may have been swapped since).
  copy=
  if [ -n "$digest_wanted" ] || { [ "$uid" = 0 ] && [ "$action" != --check ] && [ "$action" != --list ] && changeable "$package"; }; then
    copy=1
  elif [ -n "$action" ]; then
    verify "$package" || damaged
  fi
  if [ "$action" = --check ] && [ -z "$copy" ]; then
    echo "$name: the checksum is right"
    exit 0
  fi
  if [ "$action" = --list ] && [ -z "$copy" ]; then
    tail -n +"$payload_line" "$package" | gzip -dc | tar -t -f -
    exit
  fi

  if [ -n "$confirm" ] && [ -z "$noexec" ] && [ -z "$action" ]; then
    printf '%s: install OrvVPN %s? [y/N] ' "$name" "$version" >&2
    answer=
    read -r answer || true
    case $answer in
      [yY] | [yY][eE][sS]) ;;
      *)
        echo "$name: not confirmed; nothing was run" >&2
        exit 1 ;;
    esac
  fi

  # --target and --extract: one package at a time unpacks into the folder, and only into a
  # new or empty one. Root runs Install only from a folder it created itself.
  if [ -n "$target" ]; then
    if [ -e "$target" ] && [ ! -d "$target" ]; then
      echo "$name: $target is not a folder" >&2
      exit 2
    fi
    if [ "$uid" = 0 ] && [ -z "$noexec" ]; then
      if [ -e "$target" ] || changeable "${target%/*}" folder; then
        echo "$name: as root, --target needs a new folder in a folder only root can change: $target" >&2
        exit 2
      fi
      mkdir -m 700 -- "$target" || exit 1
    else
      mkdir -p -- "$target" || exit 1
    fi
    exec 9<"$target"
    if ! flock -n 9; then
      echo "$name: another package is unpacking into $target" >&2
      exit 1
    fi
    if [ -n "$(ls -A -- "$target" 2>/dev/null)" ]; then
      echo "$name: $target is not empty; --target and --extract need a new or empty folder" >&2
      exit 2
    fi
  fi

  # unpack FILE FOLDER [TAR OPTION]: the payload of FILE into FOLDER. Ends 0; 7 when gzip
  # found the payload damaged (CRC-32 or length) and tar read all of it; or 1, with tar's
  # first complaint in `complaint` (a folder without room, or a payload tar could not read:
  # gzip then dies of the broken pipe or says so, and only the sum can tell).
  unpack() {
    # shellcheck disable=SC2086 # the option is one word or none
    outcome=$({ { tail -n +"$payload_line" "$1" | gzip -dc 2>/dev/null; echo "gzip $?" >&3; } \
      | tar -x -f - -C "$2" $3 >/dev/null 2>&3; echo "tar $?" >&3; } 3>&1)
    case $outcome in
      *"gzip 0"*"tar 0"* | *"tar 0"*"gzip 0"*) return 0 ;;
      *"gzip 1"*"tar 0"* | *"tar 0"*"gzip 1"*) return 7 ;;
    esac
    complaint=$(printf '%s\n' "$outcome" | sed -n '/^tar: /{s/^tar: //p;q}')
    return 1
  }
  # True when a program in folder $1 can be started: hardened machines mount /tmp, and
  # often /var/tmp, "noexec". The probe stays in the folder, which goes as a whole.
  runnable() {
    printf '#!/bin/sh\n' >"$1/.probe" && chmod 700 "$1/.probe" && "$1/.probe" 2>/dev/null
  }

  # The private folder: the unpacked programs, and for root the package's own copy.
  need=$unpacked_kib
  if [ -n "$copy" ]; then need=$((need + ($(stat -c %s -- "$package") + 1023) / 1024)); fi
  if [ -n "$target" ]; then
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
  # Unattended, the payload unpacks beside the installation folder, on its file system
  # (the nearest folder there is above it), so that Install links its files into place
  # instead of copying them.
  beside=
  if [ -z "$wizard" ] && [ -z "$target" ] && [ -z "$action" ]; then
    case $dir in
      /*) beside=${dir%/*} ;;
    esac
    while [ -n "$beside" ] && [ ! -d "$beside" ]; do beside=${beside%/*}; done
    [ -z "$dir" ] || beside=${beside:-/}
  fi
  tried=
  source=$package
  if [ -z "$target" ] || [ -n "$copy" ]; then
    for base in "$beside" "${TMPDIR:-/tmp}" /var/tmp "${XDG_RUNTIME_DIR:-}" "${HOME:-}"; do
      [ -n "$base" ] && [ -d "$base" ] || continue
      # Root takes only folders no other account can change (a sticky one is fine: no
      # one else can rename what root creates there).
      if [ "$uid" = 0 ] && changeable "$base" folder; then
        [ "$base" = "$beside" ] || say "skipping $base: another account could change it"
        continue
      fi
      free=$(df -Pk -- "$base" 2>/dev/null | { read -r _ && read -r _ _ _ free _ && echo "$free"; })
      if [ -n "$free" ] && [ "$free" -lt "$need" ]; then
        [ "$base" = "$beside" ] || say "the package needs $(mib "$need") in a temporary folder; $base has $(mib "$free") free, trying the next folder"
        tried="$tried, $base ($(mib "$free") free)"
        continue
      fi
      prefix=OrvInstall
      [ "$base" != "$beside" ] || prefix=.OrvInstall
      candidate=$(mktemp -d "${base%/}/$prefix.XXXXXXXX" 2>/dev/null) || continue
      if [ -z "$target" ] && ! runnable "$candidate"; then
        tried="$tried, $base (programs cannot run there)"
      elif [ -n "$copy" ] && ! cp -- "$package" "$candidate/OrvInstall.run"; then
        tried="$tried, $base (no room for the package's copy)"
      else
        [ -z "$copy" ] || source=$candidate/OrvInstall.run
        if [ -n "$digest_wanted" ]; then
          actual=$($digest <"$source" 2>/dev/null)
          [ "${actual%% *}" = "$digest_wanted" ] || actual=$(sha256sum <"$source")
          if [ "${actual%% *}" != "$digest_wanted" ]; then
            echo "$name: this package is not the one that was to run (its SHA-256 is ${actual%% *}, not $digest_wanted); nothing was run" >&2
            exit 7
          fi
        fi
        if [ -n "$action" ] || [ -n "$target" ]; then
          break
        fi
        # This script's lines are checked on another core while the payload unpacks into
        # this private folder, where nothing runs before both have passed.
        script_intact "$source" &
        checker=$!
        unpack "$source" "$candidate"
        unpacked=$?
        wait "$checker" || damaged
        [ "$unpacked" != 7 ] || damaged
        if [ "$unpacked" -eq 0 ]; then
          tmp=$candidate
          break
        fi
        # tar gave up: a folder without room, or a payload it could not read.
        verify "$source" || damaged
        [ "$base" = "$beside" ] || say "cannot unpack into $base ($complaint); trying the next folder"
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

  case $action in
    --check)
      verify "$source" || damaged
      echo "$name: the checksum is right"
      exit 0 ;;
    --list)
      verify "$source" || damaged
      tail -n +"$payload_line" "$source" | gzip -dc | tar -t -f -
      exit ;;
  esac

  if [ -n "$target" ]; then
    script_intact "$source" || damaged
    unpack "$source" "$target" --strip-components=1
    unpacked=$?
    if [ "$unpacked" -ne 0 ]; then
      find "$target" -mindepth 1 -delete 2>/dev/null
      if [ "$unpacked" = 7 ] || ! verify "$source"; then damaged; fi
      echo "$name: cannot unpack into $target ($complaint)" >&2
      exit 1
    fi
    if [ -n "$noexec" ]; then
      say "unpacked into $target"
      exit 0
    fi
    run_from=$target
  else
    run_from=$tmp/OrvVPN
  fi

  # Install copies the folder it was started from, and writes the run scripts into its
  # working folder so that they travel with that copy.
  cd "$run_from" || exit 1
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
