#!/usr/bin/env bash
# A private print server for the tests that print:
#   cups-test-server.sh start DIR   starts cupsd with all its files under DIR,
#                                   and prints the value for CUPS_SERVER
#   cups-test-server.sh stop DIR    stops it
# The server listens only on DIR/cups.sock and never reads or writes the
# machine's own CUPS configuration, spool or socket. It has one printer,
# "zanthe-pdf", the default: every job goes through the PDF filter chain and
# is written to DIR/out/job.pdf (each job replaces the last one).
set -euo pipefail

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
action=$1
dir=$(realpath -m "$2")
socket=$dir/cups.sock
printer=zanthe-pdf

stop() {
  if [ -f "$dir/server.pid" ]; then
    pid=$(cat "$dir/server.pid")
    if kill "$pid" 2>/dev/null; then
      # cupsd removes its socket as it ends.
      for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    rm -f "$dir/server.pid"
  fi
}

# The job leaves the filters as PDF and is written as it is: a printer
# description with A4, JIS B5 (a page the size of a standard paper is asked
# for by its name, which a printer must know) and custom paper sizes, and the
# PDF pass-through filter.
write_ppd() {
  cat >"$1" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZANTHPDF.PPD"
*Manufacturer: "Zanthe tests"
*Product: "(Zanthe test PDF printer)"
*ModelName: "Zanthe test PDF printer"
*ShortNickName: "Zanthe test PDF printer"
*NickName: "Zanthe test PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize B5/JIS B5: "<</PageSize[516 729]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion B5/JIS B5: "<</PageSize[516 729]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea B5/JIS B5: "0 0 516 729"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension B5/JIS B5: "516 729"
*HWMargins: 0 0 0 0
*VariablePaperSize: True
*MaxMediaWidth: "14400"
*MaxMediaHeight: "14400"
*NonUIOrderDependency: 100 AnySetup *CustomPageSize
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice"
*ParamCustomPageSize Width: 1 points 36 14400
*ParamCustomPageSize Height: 2 points 36 14400
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 3
EOF
}

start() {
  stop
  # The filters run as the server's user, lp: they must reach the spool.
  mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state/certs,log,out}
  chmod 755 "$dir" "$dir/spool" "$dir/out"
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
Sandboxing Relaxed
SystemGroup root
EOF
  cat >"$dir/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultShared No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >>"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/server.pid"
  export CUPS_SERVER=$socket
  local answered=""
  for _ in $(seq 1 150); do
    if lpstat -r 2>/dev/null | grep -q "is running"; then
      answered=yes
      break
    fi
    kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$answered" ]; then
    echo "cups-test-server: cupsd did not answer; see $dir/log" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    exit 1
  fi
  write_ppd "$dir/zanthe-pdf.ppd"
  lpadmin -p "$printer" -E -v "file://$dir/out/job.pdf" -P "$dir/zanthe-pdf.ppd"
  lpadmin -d "$printer"
  echo "$socket"
}

case $action in
start) start ;;
stop) stop ;;
*) usage ;;
esac
