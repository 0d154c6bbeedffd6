#!/bin/bash
# Draws Zanthe's own pictures with ImageMagick, from nothing but the shapes
# below, into the one pictures folder images/:
#   images/<name>.gif  the assistant "Inky" (a little ink drop) in fifteen short
#                      looping animations, one per situation the program shows;
#   images/<name>.ico  the menu and toolbar icons, 16x16 and 32x32 in each file;
#   images/启动.png     the splash card, titled with the Noto CJK font on this machine;
#   images/标题按钮<n>.png the title-bar buttons' strips: face n (0 close, 1 maximise,
#                      2 minimise, 3 restore) in four 21x21 looks side by side:
#                      normal, hover, pressed, disabled.
# The results are committed. Re-run this by hand after changing a picture
# (./data/make-pictures.sh); the build never runs it. Output is deterministic.
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "$0")" && pwd)
PICTURE_DIR=$HERE/images
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$PICTURE_DIR"

command -v convert >/dev/null || { echo "ImageMagick (convert) is needed" >&2; exit 1; }

# Colours shared by everything.
INK=#3d86d6        # Inky's body
INK_D=#1f4f8f      # Inky's outline, arms and feet
DARK=#1d2433       # pupils, mouth lines
GOLD=#f4b400
RED=#e0403a
GREEN=#2f9e44
PALE=#f4f4f0       # the panel colour that anti-aliased edges are blended with

# Small arithmetic helper: calc 'expression' prints the value with two decimals.
calc() { awk "BEGIN{printf \"%.2f\", $1}"; }

# ---------------------------------------------------------------------------
# Shapes (MVG text). Coordinates are in the caller's frame.

# star cx cy r colour: five-pointed star with a thin outline
star() {
    awk -v cx="$1" -v cy="$2" -v r="$3" -v c="$4" 'BEGIN{
        printf "fill %s stroke #a06a00 stroke-width 0.8 polygon", c
        for (i = 0; i < 10; i++) {
            a = (-90 + 36 * i) * 3.14159265 / 180; rr = (i % 2) ? r * 0.45 : r
            printf " %.2f,%.2f", cx + rr * cos(a), cy + rr * sin(a)
        }
        printf " "
    }'
}

# sparkle cx cy r colour: four-pointed twinkle
sparkle() {
    awk -v cx="$1" -v cy="$2" -v r="$3" -v c="$4" 'BEGIN{
        q = r * 0.22
        printf "fill %s stroke none polygon %.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f ", c,
            cx, cy - r, cx + q, cy - q, cx + r, cy, cx + q, cy + q, cx, cy + r, cx - q, cy + q, cx - r, cy, cx - q, cy - q
    }'
}

# exclaim x y scale: red exclamation mark whose dot sits below (x,y)
exclaim() {
    local x=$1 y=$2 s=$3
    echo "fill $RED stroke #8e1f1a stroke-width 1.2
        roundrectangle $(calc "$x-3*$s"),$(calc "$y-16*$s") $(calc "$x+3*$s"),$(calc "$y+2*$s") 3,3
        circle $x,$(calc "$y+8*$s") $(calc "$x+3.2*$s"),$(calc "$y+8*$s") "
}

# question x y scale: orange question mark
question() {
    local x=$1 y=$2 s=$3
    echo "fill none stroke #c07a00 stroke-width $(calc "5.5*$s") stroke-linecap round stroke-linejoin round
        path 'M $(calc "$x-6*$s"),$(calc "$y-9*$s") Q $(calc "$x-6*$s"),$(calc "$y-16*$s") $x,$(calc "$y-16*$s")
              Q $(calc "$x+7*$s"),$(calc "$y-16*$s") $(calc "$x+7*$s"),$(calc "$y-9*$s")
              Q $(calc "$x+7*$s"),$(calc "$y-4*$s") $x,$(calc "$y-1*$s") L $x,$(calc "$y+1*$s")'
        stroke #f5a623 stroke-width $(calc "3*$s")
        path 'M $(calc "$x-6*$s"),$(calc "$y-9*$s") Q $(calc "$x-6*$s"),$(calc "$y-16*$s") $x,$(calc "$y-16*$s")
              Q $(calc "$x+7*$s"),$(calc "$y-16*$s") $(calc "$x+7*$s"),$(calc "$y-9*$s")
              Q $(calc "$x+7*$s"),$(calc "$y-4*$s") $x,$(calc "$y-1*$s") L $x,$(calc "$y+1*$s")'
        fill #f5a623 stroke #c07a00 stroke-width 1 circle $x,$(calc "$y+7*$s") $(calc "$x+2.6*$s"),$(calc "$y+7*$s")
        stroke-linecap butt "
}

# letter_z x y size: a drawn "Z" for sleepiness
letter_z() {
    local x=$1 y=$2 w=$3
    echo "fill none stroke #6a7a9a stroke-width 1.6 stroke-linejoin round
        polyline $x,$y $(calc "$x+$w"),$y $x,$(calc "$y+$w") $(calc "$x+$w"),$(calc "$y+$w") "
}

# floppy x y size: a save disk with its top-left corner at (x,y)
floppy() {
    local x=$1 y=$2 s=$3 label=${4:-white}
    local k; k=$(calc "$s/26")
    echo "push graphic-context translate $x,$y scale $k,$k
        fill #3a63b8 stroke #1d2f66 stroke-width 1.4 path 'M 2,0 L 22,0 L 26,4 L 26,24 Q 26,26 24,26 L 2,26 Q 0,26 0,24 L 0,2 Q 0,0 2,0 Z'
        fill #cfd6e0 stroke #1d2f66 stroke-width 1 rectangle 6,0 20,9
        fill #1d2f66 stroke none rectangle 15,2 18,7
        fill $label stroke #1d2f66 stroke-width 1 rectangle 4,13 22,26
        stroke #9aa7c0 stroke-width 1 line 7,17 19,17 line 7,20.5 19,20.5
        pop graphic-context "
}

# envelope x y w h
envelope() {
    local x=$1 y=$2 w=$3 h=$4
    local x2 y2 mx my
    x2=$(calc "$x+$w"); y2=$(calc "$y+$h"); mx=$(calc "$x+$w/2"); my=$(calc "$y+$h*0.58")
    echo "fill #fffdf6 stroke #5c6b86 stroke-width 1.2 stroke-linejoin round rectangle $x,$y $x2,$y2
        fill none polyline $x,$y $mx,$my $x2,$y
        fill $RED stroke none circle $mx,$(calc "$my-0.5") $(calc "$mx+$h*0.13"),$(calc "$my-0.5") "
}

# ---------------------------------------------------------------------------
# Inky. The figure is drawn around its body centre; the scene places it by the
# point between its feet (FX,FY). State variables, reset by pose():
#   FS scale, FSX extra horizontal scale (spinning), FR lean in degrees,
#   EYES open|closed|happy|wide|left|right|up|upright|upleft|down|downleft|downright
#   MOUTH smile|grin|o|yawn|flat, BACK=1 shows the back (no face),
#   LA/RA arm angles (0 right, 90 down, 180 left, 270 up), or LH/RH explicit
#   hand points "x,y" in body coordinates; HAND_L/HAND_R none|thumb|point;
#   HELD shapes in body coordinates drawn before the arms (things in hand);
#   BEHIND and FRONT shapes in picture coordinates; FADE 0..100; HIDE=1.
pose() {
    FX=48 FY=86 FS=1 FSX=1 FR=0 EYES=open MOUTH=smile BACK=0
    LA=130 RA=50 LH= RH= HAND_L=none HAND_R=none
    BODY=$INK EDGE=$INK_D HELD= BEHIND= FRONT= FADE=0 HIDE=0
}

# hand_at L|R: the hand point in body coordinates
hand_at() {
    if [ "$1" = L ]; then
        if [ -n "$LH" ]; then echo "$LH"; else awk -v a="$LA" 'BEGIN{r=a*3.14159265/180; printf "%.2f,%.2f", -20+13*cos(r), 4+13*sin(r)}'; fi
    else
        if [ -n "$RH" ]; then echo "$RH"; else awk -v a="$RA" 'BEGIN{r=a*3.14159265/180; printf "%.2f,%.2f", 20+13*cos(r), 4+13*sin(r)}'; fi
    fi
}

eye() { # eye cx cy
    local cx=$1 cy=$2 px=0 py=0.6 rx=4.5 ry=5.5 pr=2.5
    case $EYES in
        closed) echo "fill none stroke $DARK stroke-width 1.6 path 'M $(calc "$cx-4"),$(calc "$cy+0.5") Q $cx,$(calc "$cy+3.5") $(calc "$cx+4"),$(calc "$cy+0.5")' "; return ;;
        happy)  echo "fill none stroke $DARK stroke-width 1.8 path 'M $(calc "$cx-4"),$(calc "$cy+2") Q $cx,$(calc "$cy-4") $(calc "$cx+4"),$(calc "$cy+2")' "; return ;;
        wide) rx=5.5 ry=6.5 pr=1.9 ;;
        left) px=-2 ;; right) px=2 ;; up) py=-2 ;; upright) px=1.6 py=-2 ;; upleft) px=-1.6 py=-2 ;;
        down) py=2.4 ;; downleft) px=-1.6 py=2.4 ;; downright) px=1.6 py=2.4 ;;
    esac
    local qx qy
    qx=$(calc "$cx+$px"); qy=$(calc "$cy+$py")
    echo "fill white stroke $EDGE stroke-width 1 ellipse $cx,$cy $rx,$ry 0,360
        fill $DARK stroke none circle $qx,$qy $(calc "$qx+$pr"),$qy
        fill white circle $(calc "$qx+0.9"),$(calc "$qy-0.9") $(calc "$qx+1.6"),$(calc "$qy-0.9") "
}

mouth() {
    case $MOUTH in
        smile) echo "fill none stroke $DARK stroke-width 1.6 stroke-linecap round path 'M -5,8 Q 0,12.5 5,8' " ;;
        grin)  echo "fill #8a2b3a stroke $DARK stroke-width 1.2 path 'M -6,7 Q 0,16 6,7 Z' fill #f08a9a stroke none ellipse 0,11.2 2.6,1.2 0,360 " ;;
        o)     echo "fill #8a2b3a stroke $DARK stroke-width 1.2 ellipse 0,10 2.4,3 0,360 " ;;
        yawn)  echo "fill #8a2b3a stroke $DARK stroke-width 1.2 ellipse 0,10 4.2,5.5 0,360 fill #f08a9a stroke none ellipse 0,13 2.4,1.6 0,360 " ;;
        flat)  echo "fill none stroke $DARK stroke-width 1.6 stroke-linecap round line -4,9 4,9 " ;;
    esac
}

arm() { # arm L|R
    local side=$1 sx hx hy h kind
    h=$(hand_at "$side"); hx=${h%,*}; hy=${h#*,}
    if [ "$side" = L ]; then sx=-19; kind=$HAND_L; else sx=19; kind=$HAND_R; fi
    echo "fill none stroke $EDGE stroke-width 3 stroke-linecap round line $sx,4 $hx,$hy "
    case $kind in
        thumb) echo "fill $BODY stroke $EDGE stroke-width 1.2 roundrectangle $(calc "$hx-1.7"),$(calc "$hy-9") $(calc "$hx+1.7"),$(calc "$hy-1") 1.7,1.7 " ;;
        point) awk -v sx="$sx" -v hx="$hx" -v hy="$hy" -v e="$EDGE" -v b="$BODY" 'BEGIN{
                   dx = hx - sx; dy = hy - 4; l = sqrt(dx*dx + dy*dy); tx = hx + 7*dx/l; ty = hy + 7*dy/l
                   printf "stroke %s stroke-width 3.6 line %.2f,%.2f %.2f,%.2f stroke %s stroke-width 1.6 line %.2f,%.2f %.2f,%.2f ", e, hx, hy, tx, ty, b, hx, hy, tx, ty
               }' ;;
    esac
    echo "fill $BODY stroke $EDGE stroke-width 1.5 circle $hx,$hy $(calc "$hx+3.6"),$hy stroke-linecap butt "
}

figure() {
    [ "$HIDE" = 1 ] && return 0
    echo "push graphic-context translate $FX,$FY rotate $FR scale $(calc "$FS*$FSX"),$FS translate 0,-24.5"
    # feet, then the drop-shaped body
    echo "fill $EDGE stroke none ellipse -9,21 7,3.5 0,360 ellipse 9,21 7,3.5 0,360"
    echo "fill $BODY stroke $EDGE stroke-width 2 stroke-linejoin round
          path 'M 0,-38 C 7,-27 22,-17 22,0 A 22,22 0 0 1 -22,0 C -22,-17 -7,-27 0,-38 Z'"
    if [ "$BACK" = 1 ]; then
        echo "fill white fill-opacity 0.5 stroke none ellipse 11,-10 3.5,6 0,360 fill-opacity 1"
    else
        echo "fill white fill-opacity 0.55 stroke none ellipse -12,-12 3,5.5 0,360 fill-opacity 1"
        echo "fill #f28fa0 fill-opacity 0.7 stroke none ellipse -14,5 3.2,1.9 0,360 ellipse 14,5 3.2,1.9 0,360 fill-opacity 1"
        eye -8 -3; eye 8 -3; mouth
    fi
    echo "$HELD"
    arm L; arm R
    echo "pop graphic-context"
}

# shot delay: render the scene as the next frame of the animation being built
shot() {
    local n raw
    n=$(printf %02d "$NFRAMES"); raw=$WORK/raw.png
    convert -size 96x96 xc:none -draw "$BEHIND $(figure) $FRONT" "$raw"
    local fade=()
    [ "$FADE" != 0 ] && fade=(-fill "$PALE" -colorize "$FADE%")
    # Blend soft edges with the panel colour and keep a hard transparency mask.
    convert "$raw" \( +clone -alpha extract -threshold 40% \) \
        \( -clone 0 -background "$PALE" -flatten "${fade[@]}" \) -delete 0 +swap \
        -alpha off -compose CopyOpacity -composite "$WORK/frame$n.png"
    DELAYS+=("$1"); NFRAMES=$((NFRAMES + 1))
}

begin() { NFRAMES=0; DELAYS=(); rm -f "$WORK"/frame*.png; }

# finish name: join the frames into images/<name>.gif
finish() {
    local args=() i
    for ((i = 0; i < NFRAMES; i++)); do
        args+=(-delay "${DELAYS[i]}" "$WORK/frame$(printf %02d "$i").png")
    done
    convert -dispose Background "${args[@]}" -loop 0 +dither -colors 64 -layers Optimize "$PICTURE_DIR/$1.gif"
}

# ---------------------------------------------------------------------------
# The animations.

anim_start() { # 开始: pops up and waves hello
    begin
    pose; FS=0.25; EYES=closed; FRONT="$(sparkle 30 70 5 $GOLD)$(sparkle 66 66 4 $GOLD)"; shot 8
    pose; FS=0.6; FRONT="$(sparkle 22 52 6 $GOLD)$(sparkle 76 44 5 $GOLD)$(sparkle 40 34 3 $GOLD)"; shot 8
    pose; FS=1.1; EYES=happy; MOUTH=grin; FRONT="$(sparkle 12 30 5 $GOLD)$(sparkle 86 22 6 $GOLD)"; shot 8
    pose; shot 20
    for a in 295 335 295 335; do
        pose; RA=$a; EYES=happy; MOUTH=grin; shot 14
    done
    pose; shot 250
    finish 开始
}

anim_exclaim() { # 惊叹: startled, arms up, shaking, with a red "!"
    begin
    pose; EYES=wide; MOUTH=o; LA=230; RA=310; FRONT=$(exclaim 84 24 1); shot 14
    local lines="fill none stroke $RED stroke-width 1.6 stroke-linecap round line 26,18 31,23 line 20,30 26,32 line 70,12 66,18 "
    for x in 45 51 45 51; do
        pose; FX=$x; EYES=wide; MOUTH=o; LA=230; RA=310; FRONT="$(exclaim 84 22 1.15)$lines"; shot 6
    done
    pose; FY=82; EYES=wide; MOUTH=o; LA=225; RA=315; shot 10
    pose; EYES=wide; MOUTH=o; LA=230; RA=310; FRONT=$(exclaim 84 24 1); shot 60
    finish 惊叹
}

anim_attention() { # 注意: tilts the head, hand on chin, orange "?"
    begin
    pose; FR=-7; EYES=upright; MOUTH=flat; RH=9,15; FRONT=$(question 82 24 1); shot 40
    pose; EYES=closed; MOUTH=flat; RH=9,15; FRONT=$(question 82 24 1); shot 8
    pose; FR=7; EYES=upright; MOUTH=flat; RH=9,15; FRONT=$(question 83 24 1.15); shot 40
    pose; EYES=open; MOUTH=o; RH=9,15; FRONT=$(question 82 24 1); shot 50
    finish 注意
}

anim_cheer() { # 鼓励: jumps with a thumbs up among stars
    begin
    local a="$(star 14 24 5 $GOLD)$(star 84 40 4 $GOLD)" A="$(star 14 24 7 $GOLD)$(star 84 40 6 $GOLD)"
    local b="$(star 22 52 4 '#ffd34d')$(star 74 14 5 $GOLD)" B="$(star 22 52 6 '#ffd34d')$(star 74 14 7 $GOLD)"
    pose; EYES=happy; MOUTH=grin; RA=315; HAND_R=thumb; FRONT=$a; shot 14
    pose; FY=80; EYES=happy; MOUTH=grin; RA=315; HAND_R=thumb; FRONT=$A; shot 10
    pose; EYES=happy; MOUTH=grin; RA=315; HAND_R=thumb; FRONT=$b; shot 14
    pose; FY=80; EYES=happy; MOUTH=grin; RA=315; HAND_R=thumb; FRONT=$B; shot 10
    pose; EYES=open; MOUTH=grin; RA=315; HAND_R=thumb; FRONT="$A$B"; shot 70
    finish 鼓励
}

anim_goodbye() { # 退出: waves goodbye, then shrinks and fades away
    begin
    for a in 290 330 290 330; do
        pose; RA=$a; EYES=happy; MOUTH=smile; shot 16
    done
    pose; RA=300; EYES=closed; FS=0.85; FADE=30; shot 10
    pose; RA=300; EYES=closed; FS=0.65; FADE=55; shot 10
    pose; EYES=closed; FS=0.4; FADE=78; FRONT="$(sparkle 48 70 5 '#c9d6ea')"; shot 10
    pose; HIDE=1; FRONT="$(sparkle 40 62 4 '#d4deee')$(sparkle 58 56 3 '#d4deee')"; shot 10
    pose; HIDE=1; shot 120
    finish 退出
}

book_shapes() { # book_shapes flip: open book in body coordinates; flip none|right|left
    echo "fill #b8453a stroke #6e2620 stroke-width 1 stroke-linejoin round polygon -25,14 0,17 25,14 25,30 0,33 -25,30
          fill #fffdf5 stroke #8a7a62 stroke-width 0.8 polygon -23,12 0,15 0,30 -23,27 polygon 0,15 23,12 23,27 0,30
          stroke #9aa4b8 stroke-width 1 line -20,16.5 -3,18.5 line -20,20 -3,22 line -20,23.5 -8,25
          line 3,18.5 20,16.5 line 3,22 20,20 line 3,25.5 14,24.2"
    case $1 in
        right) echo "fill #fffdf5 stroke #8a7a62 stroke-width 0.8 polygon 0,15 9,5 9,20 0,30" ;;
        left)  echo "fill #fffdf5 stroke #8a7a62 stroke-width 0.8 polygon 0,15 -9,5 -9,20 0,30" ;;
    esac
}

anim_read() { # 查阅: reads a book, eyes running along the lines, turns a page
    begin
    for e in downleft downright downleft downright; do
        pose; EYES=$e; LA=90; RA=90; HELD=$(book_shapes none); shot 24
    done
    pose; EYES=down; LA=90; RA=90; HELD=$(book_shapes right); shot 10
    pose; EYES=down; LA=90; RA=90; HELD=$(book_shapes left); shot 10
    finish 查阅
}

anim_save() { # 保存: holds up a disk, a green arrow goes into it, a tick
    begin
    local y
    for y in 2 12 22; do
        pose; FX=38; RA=0; EYES=upright; BEHIND="$(floppy 66 50 26)"
        FRONT="fill $GREEN stroke #1c6b2c stroke-width 1 polygon 76,$y 82,$y 82,$((y + 10)) 87,$((y + 10)) 79,$((y + 18)) 71,$((y + 10)) 76,$((y + 10))"
        shot 12
    done
    pose; FX=38; RA=0; EYES=right; BEHIND="$(floppy 66 50 26 '#d9f2dd')"
    FRONT="fill none stroke $GREEN stroke-width 3 stroke-linecap round stroke-linejoin round polyline 73,69 77,73 85,64"; shot 12
    pose; FX=38; RA=0; EYES=happy; MOUTH=grin; BEHIND="$(floppy 66 50 26 '#d9f2dd')"
    FRONT="fill none stroke $GREEN stroke-width 3 stroke-linecap round stroke-linejoin round polyline 73,69 77,73 85,64 $(sparkle 88 44 5 $GOLD)"; shot 60
    finish 保存
}

chevrons() { # chevrons x: two arrow heads pointing left, starting at x
    local x=$1
    echo "fill none stroke #e07b00 stroke-width 3 stroke-linecap round stroke-linejoin round
          polyline $((x + 5)),56 $x,62 $((x + 5)),68 polyline $((x + 11)),56 $((x + 6)),62 $((x + 11)),68 "
}

anim_point() { # 招呼: leans and points to the left
    begin
    pose; FX=60; FR=-5; LA=180; HAND_L=point; EYES=left; MOUTH=grin; FRONT=$(chevrons 6); shot 18
    pose; FX=60; FR=-5; LA=176; HAND_L=point; EYES=left; MOUTH=smile; FRONT=$(chevrons 2); shot 18
    pose; FX=60; FR=-5; LA=180; HAND_L=point; EYES=left; MOUTH=grin; FRONT=$(chevrons 6); shot 18
    pose; FX=60; FR=-5; LA=176; HAND_L=point; EYES=left; MOUTH=smile; FRONT=$(chevrons 2); shot 18
    pose; FX=60; LA=180; HAND_L=point; EYES=happy; MOUTH=grin; shot 60
    finish 招呼
}

scribble() { # scribble x y length: a handwritten line
    awk -v x="$1" -v y="$2" -v l="$3" 'BEGIN{
        if (l <= 0) exit
        printf "fill none stroke #33457a stroke-width 1.3 stroke-linejoin round polyline"
        for (i = 0; i <= l; i += 2) printf " %.2f,%.2f", x + i, y + ((int(i / 2) % 2) ? -1.2 : 0.8)
        printf " "
    }'
}

anim_note() { # 记录: writes lines on a notepad beside it
    begin
    local pad="fill #fff6c8 stroke #8a7a40 stroke-width 1.2 rectangle 6,46 34,87
               fill #d9534f stroke #8e2a27 stroke-width 1 rectangle 6,46 34,52
               fill #9aa3b0 stroke #5b6270 stroke-width 0.6 circle 12,46 13.4,46 circle 20,46 21.4,46 circle 28,46 29.4,46"
    local steps="8,0,0 14,0,0 20,0,0 20,8,0 20,16,0 20,20,6 20,20,14"
    local s l1 l2 l3 tx ty
    for s in $steps; do
        IFS=, read -r l1 l2 l3 <<<"$s"
        if [ "$l3" != 0 ]; then tx=$((10 + l3)); ty=74; elif [ "$l2" != 0 ]; then tx=$((10 + l2)); ty=66; else tx=$((10 + l1)); ty=58; fi
        # the pencil's tip is at (tx,ty) in the picture; the hand is in body coordinates
        pose; FX=58; EYES=downleft; LH="$((tx + 7 - 58)),$((ty - 6 - 86 + 24))"
        BEHIND="$pad $(scribble 10 58 "$l1") $(scribble 10 66 "$l2") $(scribble 10 74 "$l3")
                stroke #6b4a2b stroke-width 3.6 stroke-linecap round line $tx,$ty $((tx + 11)),$((ty - 10))
                stroke #f2b632 stroke-width 2.2 line $((tx + 2)),$((ty - 2)) $((tx + 10)),$((ty - 9))
                stroke #f28fa0 line $((tx + 10)),$((ty - 9)) $((tx + 11)),$((ty - 10)) stroke-linecap butt"
        shot 16
    done
    pose; FX=58; EYES=happy; MOUTH=grin; LA=150
    BEHIND="$pad $(scribble 10 58 20) $(scribble 10 66 20) $(scribble 10 74 14) $(sparkle 30 82 4 $GOLD)"; shot 60
    finish 记录
}

anim_idle() { # 无聊: looks around, stretches and yawns, dozes
    begin
    pose; EYES=left; MOUTH=flat; shot 40
    pose; EYES=right; MOUTH=flat; shot 40
    pose; EYES=open; MOUTH=flat; shot 16
    pose; EYES=closed; MOUTH=yawn; LA=235; RA=305; shot 50
    pose; EYES=closed; MOUTH=yawn; LA=235; RA=305; FRONT=$(letter_z 76 24 6); shot 30
    pose; EYES=closed; MOUTH=flat; FRONT="$(letter_z 76 24 6)$(letter_z 84 12 4)"; shot 50
    pose; EYES=open; MOUTH=smile; shot 30
    finish 无聊
}

printer() { # printer paper_height led_colour
    local h=$1 led=$2
    echo "fill white stroke #7a8494 stroke-width 1 rectangle 64,34 86,50
          stroke #b0b8c6 line 67,39 83,39 line 67,43 80,43
          fill #d5dae2 stroke #4f5868 stroke-width 1.4 roundrectangle 56,46 94,72 3,3
          fill #aeb6c4 stroke none rectangle 57,47 93,52
          fill #3b4250 rectangle 62,63 88,66
          fill $led stroke #4f5868 stroke-width 0.8 circle 88,57 89.8,57"
    [ "$h" -gt 0 ] && echo "fill white stroke #7a8494 stroke-width 1 rectangle 64,65 86,$((65 + h))" &&
        [ "$h" -gt 6 ] && echo "stroke #7c8fb8 line 67,$((65 + h - 4)) 82,$((65 + h - 4))" &&
        [ "$h" -gt 12 ] && echo "stroke #7c8fb8 line 67,$((65 + h - 9)) 80,$((65 + h - 9))"
    return 0
}

anim_print() { # 打印: a printer beside Inky prints a page
    begin
    local h led=#4cd964
    for h in 0 7 14 21; do
        pose; FX=32; RA=345; EYES=right; FRONT=$(printer $h $led); shot 16
        [ "$led" = "#4cd964" ] && led=#2f6b3c || led=#4cd964
    done
    pose; FX=32; RA=50; EYES=happy; MOUTH=grin; FRONT="$(printer 21 '#4cd964')$(sparkle 90 80 5 $GOLD)"; shot 60
    finish 打印
}

lens() { # lens hand_point dx dy: magnifying glass held at hand, lens centre offset (dx,dy)
    local hx=${1%,*} hy=${1#*,} dx=$2 dy=$3 cx cy
    cx=$(calc "$hx+$dx"); cy=$(calc "$hy+$dy")
    echo "stroke #5b3a1e stroke-width 3.4 stroke-linecap round line $hx,$hy $(calc "$hx+$dx*0.45"),$(calc "$hy+$dy*0.45")
          fill #d6ecff fill-opacity 0.6 stroke #4f5868 stroke-width 2.6 circle $cx,$cy $(calc "$cx+10"),$cy fill-opacity 1
          fill none stroke white stroke-width 1.6 path 'M $(calc "$cx-6"),$(calc "$cy-1") Q $(calc "$cx-5.5"),$(calc "$cy-5.5") $(calc "$cx-1"),$(calc "$cy-6")'
          stroke-linecap butt"
}

anim_search() { # 搜索: searches around with a magnifying glass
    begin
    pose; RA=300; EYES=upright; HELD=$(lens "$(hand_at R)" -1 -14); shot 20
    pose; RA=345; EYES=right; HELD=$(lens "$(hand_at R)" 1 -14); shot 20
    pose; LA=240; EYES=upleft; HELD=$(lens "$(hand_at L)" 1 -14); shot 20
    pose; LA=195; EYES=left; HELD=$(lens "$(hand_at L)" -1 -14); shot 20
    pose; RA=315; EYES=wide; MOUTH=o; HELD=$(lens "$(hand_at R)" 0 -14); FRONT="$(sparkle 90 14 5 $GOLD)$(sparkle 82 6 3 $GOLD)"; shot 40
    finish 搜索
}

wand() { # wand hand_point angle: a magic wand in hand (body coordinates)
    awk -v h="$1" -v a="$2" 'BEGIN{
        split(h, p, ","); hx = p[1]; hy = p[2]; r = a * 3.14159265 / 180; c = cos(r); s = sin(r)
        printf "stroke #2b2b38 stroke-width 2.6 stroke-linecap round line %.2f,%.2f %.2f,%.2f ", hx - 3*c, hy - 3*s, hx + 15*c, hy + 15*s
        printf "stroke white stroke-width 2 line %.2f,%.2f %.2f,%.2f stroke-linecap butt ", hx + 12*c, hy + 12*s, hx + 15*c, hy + 15*s
    }'
}

wand_tip() { # wand_tip hand_point angle: where the wand's star goes, in picture coordinates
    awk -v h="$1" -v a="$2" -v fx="$FX" -v fy="$FY" 'BEGIN{
        split(h, p, ","); r = a * 3.14159265 / 180
        printf "%.2f %.2f", fx + p[1] + 19*cos(r), fy - 24.5 + p[2] + 19*sin(r)
    }'
}

anim_magic() { # 魔法: waves a wand, sparkles fly
    begin
    local i a h tip p k colours=("#ff6fae" "#5ec8f2" "$GOLD" "#9b7bff")
    local spots=("70,10 88,24 62,20" "84,8 76,30 92,40" "66,6 90,16 78,28" "72,16 86,34 94,10")
    for i in 0 1 2 3; do
        a=$((i % 2 ? 285 : 315))
        pose; RA=$a; MOUTH=grin
        [ $((i % 2)) = 0 ] && EYES=happy || EYES=upright
        h=$(hand_at R); HELD=$(wand "$h" $((a - 15))); tip=$(wand_tip "$h" $((a - 15)))
        FRONT="$(star ${tip% *} ${tip#* } 5 $GOLD)"
        k=0
        for p in ${spots[i]}; do
            FRONT+="$(sparkle "${p%,*}" "${p#*,}" $((4 + k)) "${colours[(i + k) % 4]}")"; k=$((k + 1))
        done
        shot 14
    done
    finish 魔法
}

anim_transform() { # 变换: spins round and comes back in another colour, then back again
    begin
    # a golden ring circles Inky: its back half behind, its front half in front
    local ring_back="fill none stroke #d9a000 stroke-width 2 ellipse 48,62 38,8 180,360"
    local ring_front="fill none stroke $GOLD stroke-width 2.4 ellipse 48,62 38,8 0,180 $(sparkle 12 60 4 $GOLD)$(sparkle 84 66 4 $GOLD)"
    local blue=$INK blue_d=$INK_D green=#3fb06a green_d=#1f6b3e teal=#2fa0a8 teal_d=#1a5f66
    # sx back body edge extras delay
    local seq=(
        "1 0 $blue $blue_d none 40"
        "0.5 0 $blue $blue_d swirl 6"
        "0.12 0 $teal $teal_d swirl 6"
        "0.5 1 $teal $teal_d swirl 6"
        "0.12 1 $teal $teal_d swirl 6"
        "0.5 0 $green $green_d swirl 6"
        "1 0 $green $green_d stars 40"
        "0.5 0 $green $green_d swirl 6"
        "0.12 0 $teal $teal_d swirl 6"
        "0.5 1 $teal $teal_d swirl 6"
        "0.12 1 $teal $teal_d swirl 6"
        "0.5 0 $blue $blue_d swirl 6"
    )
    local f sx back body edge extra delay
    for f in "${seq[@]}"; do
        read -r sx back body edge extra delay <<<"$f"
        pose; FSX=$sx; BACK=$back; BODY=$body; EDGE=$edge
        [ "$sx" != 1 ] && { LA=200; RA=-20; }
        [ "$sx" = 0.12 ] && BACK=1   # seen edge-on: no face
        case $extra in
            swirl) BEHIND=$ring_back; FRONT=$ring_front ;;
            stars) FRONT="$(sparkle 14 30 6 $GOLD)$(sparkle 84 24 5 $GOLD)$(sparkle 86 70 4 $GOLD)"; EYES=happy; MOUTH=grin ;;
        esac
        shot "$delay"
    done
    finish 变换
}

anim_mail() { # 联系: sends a letter flying off to the upper right
    begin
    pose; RA=330; BEHIND=$(envelope 72 45 20 14); shot 30
    pose; RA=290; EYES=upright; BEHIND=$(envelope 70 22 18 13)
    FRONT="fill none stroke #9aa7c0 stroke-width 1.4 stroke-linecap round line 62,44 67,38 line 68,48 72,42"; shot 10
    pose; RA=290; EYES=upright; MOUTH=o
    FRONT="$(envelope 76 5 17 12) fill none stroke #9aa7c0 stroke-width 1.4 stroke-linecap round line 70,24 75,18 line 76,28 80,22 line 66,34 70,29"; shot 10
    pose; EYES=happy; MOUTH=grin; FRONT="$(sparkle 88 8 5 $GOLD)$(sparkle 80 18 3 $GOLD)"; shot 40
    pose; EYES=open; MOUTH=smile; shot 30
    finish 联系
}

# ---------------------------------------------------------------------------
# Icons. Each is drawn on a 32-unit grid; icon NAME renders it at 16 and 32
# pixels and stores both in images/NAME.ico. $SW is one pixel at the size
# being drawn, so outlines stay one pixel wide in both.
OUT=#3b4252

icon_page() { # plain page with a folded corner, spanning x0..x1
    local x0=$1 x1=$2 xf
    xf=$(calc "$x1-6")
    echo "fill white stroke $OUT stroke-width $SW stroke-linejoin round polygon $x0,2.5 $xf,2.5 $x1,8.5 $x1,29.5 $x0,29.5
          fill #dfe6ef polygon $xf,2.5 $xf,8.5 $x1,8.5"
}

icon_lines() { # icon_lines x0 x1 y...: grey text lines
    local x0=$1 x1=$2; shift 2
    local y
    printf 'stroke #9aa7bd stroke-width %s ' "$SW"
    for y in "$@"; do printf 'line %s,%s %s,%s ' "$x0" "$y" "$x1" "$y"; done
}

ico_new() {
    icon_page 6.5 26.5
    echo "$(icon_lines 10 22 14 18 22) $(sparkle 7 8 6.5 $GOLD)"
}
ico_open() {
    echo "fill #e0a93a stroke $OUT stroke-width $SW stroke-linejoin round polygon 2.5,6.5 11.5,6.5 14,9.5 26.5,9.5 26.5,27.5 2.5,27.5
          fill white stroke #9aa7bd polygon 6,12 24,12 24,20 6,20
          fill #f7d070 stroke $OUT polygon 2.5,27.5 7.5,14.5 31,14.5 26.5,27.5"
}
ico_save() {
    echo "fill #3a63b8 stroke $OUT stroke-width $SW stroke-linejoin round path 'M 4.5,3.5 L 25,3.5 L 28.5,7 L 28.5,27 Q 28.5,28.5 27,28.5 L 5,28.5 Q 3.5,28.5 3.5,27 L 3.5,5 Q 3.5,3.5 5,3.5 Z'
          fill #d5dbe3 rectangle 9.5,3.5 22.5,12.5
          fill #3a63b8 stroke none rectangle 18,5 21,11
          fill white stroke $OUT rectangle 7.5,16.5 24.5,28.5
          $(icon_lines 10 22 20.5 24.5)"
}
ico_print() {
    echo "fill white stroke $OUT stroke-width $SW rectangle 8.5,2.5 23.5,13.5
          fill #c9cfd9 stroke $OUT roundrectangle 2.5,10.5 29.5,23.5 2,2
          fill #8e98a8 stroke none rectangle 3.5,11.5 28.5,14
          fill $GREEN stroke none circle 25,18 26.5,18
          fill white stroke $OUT rectangle 7.5,18.5 24.5,29.5
          $(icon_lines 10.5 21.5 22.5 25.5)"
}
ico_globe() {
    echo "fill #3d8fe0 stroke $OUT stroke-width $SW circle 16,16 16,3
          fill #5cbf5a stroke none path 'M 8,8 Q 12,6 15,9 Q 13,13 10,12 Q 8,15 9,19 Q 6,18 5,14 Q 5,10 8,8 Z'
          path 'M 19,17 Q 24,15 26,19 Q 24,25 19,26 Q 18,21 19,17 Z'
          fill none stroke #dcecfb stroke-width $SW ellipse 16,16 5.5,13 0,360 line 3,16 29,16
          path 'M 5,9.5 Q 16,13 27,9.5' path 'M 5,22.5 Q 16,19 27,22.5'
          stroke $OUT circle 16,16 16,3"
}
icon_badge() { # icon_badge colour: the coloured square that carries a letter
    echo "fill $1 stroke $OUT stroke-width $SW roundrectangle 1.5,10.5 19.5,29.5 2,2"
}
ico_word() {
    icon_page 10.5 29.5
    echo "$(icon_lines 21 26 14 18 22 26) $(icon_badge '#2b5fb3')
          fill none stroke white stroke-width $(calc "2*$SW") stroke-linejoin round stroke-linecap round polyline 5,14.5 7.8,25.5 10.5,18 13.2,25.5 16,14.5"
}
ico_frontpage() {
    echo "fill white stroke $OUT stroke-width $SW rectangle 10.5,2.5 29.5,29.5
          fill #1f8a8a rectangle 10.5,2.5 29.5,7.5
          fill white stroke none circle 13,5 14,5
          $(icon_lines 21 27 12 16 20 24) $(icon_badge '#1f8a8a')
          fill none stroke white stroke-width $(calc "2*$SW") stroke-linecap round stroke-linejoin round polyline 14.5,15 7,15 7,25.5 line 7,20.5 12.5,20.5"
}
ico_excel() {
    echo "fill white stroke $OUT stroke-width $SW rectangle 10.5,2.5 29.5,29.5
          stroke #7fbf8e line 16.5,3 16.5,29 line 23,3 23,29 line 11,9 29,9 line 11,15.5 29,15.5 line 11,22 29,22
          $(icon_badge '#2e8b46')
          fill none stroke white stroke-width $(calc "2*$SW") stroke-linecap round line 6,15 15,25 line 15,15 6,25"
}
bezier() { # bezier x0 y0 x1 y1 x2 y2 x3 y3: points along a cubic curve, for a polyline
    # (ImageMagick fills wide-stroked open curves wrongly, a polyline strokes well)
    awk -v a="$*" 'BEGIN{
        split(a, p, " ")
        for (i = 0; i <= 16; i++) {
            t = i / 16; u = 1 - t
            printf "%.2f,%.2f ", u^3*p[1] + 3*u^2*t*p[3] + 3*u*t^2*p[5] + t^3*p[7], u^3*p[2] + 3*u^2*t*p[4] + 3*u*t^2*p[6] + t^3*p[8]
        }
    }'
}

ico_undo() {
    local curve; curve=$(bezier 26 27 27 16 21 11 12 11)
    echo "fill none stroke $OUT stroke-width 6.5 stroke-linecap round stroke-linejoin round polyline $curve
          stroke #3b7fd4 stroke-width $(calc "6.5-2*$SW") polyline $curve
          fill #3b7fd4 stroke $OUT stroke-width $SW stroke-linejoin round polygon 2.5,11 13.5,2.5 13.5,19.5"
}
ico_redo() {
    echo "push graphic-context translate 32,0 scale -1,1 $(ico_undo | sed 's/#3b7fd4/#2f9e44/g') pop graphic-context"
}
ico_cut() {
    echo "fill none stroke $OUT stroke-width 4 stroke-linecap round line 12,20 21,3 line 20,20 11,3
          stroke #c5ccd6 stroke-width $(calc "4-2*$SW") line 12,20 21,3 line 20,20 11,3
          fill $OUT stroke none circle 16,12.5 17.2,12.5
          fill none stroke $OUT stroke-width 5 circle 9,24.5 13.5,24.5 circle 23,24.5 27.5,24.5
          stroke #d23c3c stroke-width $(calc "5-2*$SW") circle 9,24.5 13.5,24.5 circle 23,24.5 27.5,24.5"
}
ico_copy() {
    echo "fill white stroke $OUT stroke-width $SW rectangle 3.5,2.5 18.5,21.5 $(icon_lines 6.5 15.5 7 11 15)
          fill #eef4ff stroke $OUT rectangle 12.5,9.5 28.5,29.5 $(icon_lines 15.5 25.5 14 18 22 26)"
}
ico_paste() {
    echo "fill #b5824a stroke $OUT stroke-width $SW roundrectangle 3.5,4.5 23.5,29.5 2,2
          fill #a0a9b6 roundrectangle 9.5,1.5 17.5,7.5 1.5,1.5
          fill white rectangle 12.5,11.5 29.5,30.5 $(icon_lines 15.5 26.5 16 20 24 27.5)"
}
ico_find() {
    echo "fill none stroke $OUT stroke-width 6 stroke-linecap round line 19.5,19.5 28,28
          stroke #7a5230 stroke-width $(calc "6-2*$SW") line 19.5,19.5 28,28
          fill #d6ecff stroke $OUT stroke-width 4 circle 13,13 13,4
          fill none stroke #8e98a8 stroke-width $(calc "4-2*$SW") circle 13,13 13,4
          stroke white stroke-width $SW path 'M 8,12 Q 8.5,8.5 12,8'"
}
ico_help() {
    echo "fill #3b7fd4 stroke $OUT stroke-width $SW circle 16,16 16,2.5
          fill none stroke white stroke-width 4 stroke-linecap round stroke-linejoin round
          path 'M 11.5,12 Q 11.5,7.5 16,7.5 Q 20.5,7.5 20.5,11.5 Q 20.5,14.5 16,16.5 L 16,18.5'
          fill white stroke none circle 16,24 18.2,24"
}

icon() { # icon NAME function
    local size files=()
    for size in 16 32; do
        SW=$(calc "32/$size")
        convert -size ${size}x${size} xc:none \
            -draw "scale $(calc "$size/32"),$(calc "$size/32") $($2)" \
            "$WORK/icon$size.png"
        files+=("$WORK/icon$size.png")
    done
    convert "${files[@]}" "$PICTURE_DIR/$1.ico"
}

# ---------------------------------------------------------------------------
# Splash card.
splash() {
    local sans_file sans_face serif_file serif_face
    sans_file=$(fc-match -f '%{file}' 'Noto Sans CJK SC:style=Regular')
    sans_face=$(fc-match -f '%{index}' 'Noto Sans CJK SC:style=Regular')
    serif_file=$(fc-match -f '%{file}' 'Noto Serif CJK SC:style=Bold')
    serif_face=$(fc-match -f '%{index}' 'Noto Serif CJK SC:style=Bold')
    case "$sans_file$serif_file" in
        *CJK*) ;;
        *) echo "the Noto CJK fonts are needed (apt-get install fonts-noto-cjk)" >&2; exit 1 ;;
    esac
    # The font files hold several faces; ImageMagick picks the Simplified
    # Chinese one only through a type map that names the face number.
    mkdir -p "$WORK/typemap"
    cat >"$WORK/typemap/type.xml" <<EOF
<?xml version="1.0"?>
<typemap>
  <type name="ZantheSans" fullname="ZantheSans" family="ZantheSans" glyphs="$sans_file" face="$sans_face"/>
  <type name="ZantheSerif" fullname="ZantheSerif" family="ZantheSerif" glyphs="$serif_file" face="$serif_face"/>
</typemap>
EOF
    local navy=#1e3f6e navy2=#2c5a94
    MAGICK_CONFIGURE_PATH=$WORK/typemap convert -size 480x300 gradient:'#fbfaf6-#efeadd' \
        -draw "fill $navy stroke none rectangle 0,0 150,300
               fill $navy2 rectangle 150,0 154,300
               fill #c9a14a rectangle 154,0 156,300
               fill none stroke #c9a14a stroke-width 3 circle 75,138 75,84
               stroke #e6cf8f stroke-width 1 circle 75,138 75,90
               fill white stroke #c9d6ea stroke-width 1.5 stroke-linejoin round polygon 55,106 86,106 98,118 98,168 55,168
               fill #dfe6f2 polygon 86,106 86,118 98,118
               fill $navy2 stroke none circle 70,124 70,132.5
               path 'M 58,150 Q 58,136 70,136 Q 82,136 82,150 Z'
               stroke #9aaccc stroke-width 2 line 86,130 93,130 line 86,138 93,138 line 60,158 93,158
               fill #c0392b stroke none circle 92,160 92,171
               fill none stroke #f6e3c0 stroke-width 1.5 circle 92,160 92,168
               fill #f6e3c0 stroke none $(star 92 160 5.5 '#f6e3c0')
               fill #c9a14a stroke none $(star 75 228 4 '#c9a14a') $(star 55 230 2.5 '#c9a14a') $(star 95 230 2.5 '#c9a14a')
               fill #c9a14a stroke none rectangle 190,150 450,151.5
               fill $navy rectangle 0,296 480,300" \
        -font ZantheSerif -fill "$navy" -pointsize 36 -kerning 2 -annotate +190+132 '干部任免审批表' \
        -font ZantheSans -fill '#5d6778' -pointsize 20 -kerning 8 -annotate +192+186 '人事档案管理' \
        -font ZantheSans -fill '#a8adb8' -pointsize 13 -kerning 1 -annotate +404+276 'Zanthe' \
        -strip -define png:exclude-chunk=date,time +dither -colors 128 "PNG8:$PICTURE_DIR/启动.png"
}

# ---------------------------------------------------------------------------
# Title-bar buttons.

# title_sign face colour: the face's sign on a 21-pixel cell
title_sign() {
    case $1 in
        0) echo "fill none stroke $2 stroke-width 2.2 stroke-linecap round line 6.5,6.5 14.5,14.5 line 14.5,6.5 6.5,14.5" ;;
        1) echo "fill none stroke $2 stroke-width 1.2 rectangle 5.5,5.5 15.5,15.5 stroke-width 2.4 line 5.5,6.6 15.5,6.6" ;;
        2) echo "fill none stroke $2 stroke-width 2.4 line 6,14.3 13,14.3" ;;
        3) echo "fill none stroke $2 stroke-width 1.2 polyline 7.5,6.5 7.5,3.5 16.5,3.5 16.5,12.5 13.5,12.5
                 stroke-width 2 line 7.5,4.4 16.5,4.4
                 stroke-width 1.2 rectangle 4.5,8.5 13.5,17.5 stroke-width 2 line 4.5,9.4 13.5,9.4" ;;
    esac
}

title_buttons() {
    local face look face_colour edge sign cells
    for face in 0 1 2 3; do
        cells=()
        for look in 0 1 2 3; do
            # normal, hover (lighter), pressed (darker), disabled (grey)
            if [ "$face" = 0 ]; then
                case $look in 0) face_colour=#d9573b ;; 1) face_colour=#ef7a5c ;; 2) face_colour=#a8371f ;; 3) face_colour=#b9b6b0 ;; esac
            else
                case $look in 0) face_colour=#2f66c4 ;; 1) face_colour=#5288e4 ;; 2) face_colour=#1d4592 ;; 3) face_colour=#b4bac6 ;; esac
            fi
            edge=white; sign=white
            [ "$look" = 3 ] && { edge=#e4e6ea; sign=#e4e6ea; }
            convert -size 21x21 xc:none \
                -draw "fill $face_colour stroke $edge stroke-width 1 roundrectangle 0.5,0.5 20.5,20.5 3,3 $(title_sign "$face" "$sign")" \
                "$WORK/title$look.png"
            cells+=("$WORK/title$look.png")
        done
        convert "${cells[@]}" +append -strip -define png:exclude-chunk=date,time "PNG32:$PICTURE_DIR/标题按钮$face.png"
    done
}

# ---------------------------------------------------------------------------
anim_start; anim_exclaim; anim_attention; anim_cheer; anim_goodbye
anim_read; anim_save; anim_point; anim_note; anim_idle
anim_print; anim_search; anim_magic; anim_transform; anim_mail

icon 新建 ico_new;   icon 打开 ico_open;     icon 保存 ico_save;    icon 打印 ico_print
icon IE ico_globe;   icon Word ico_word;     icon FrontPage ico_frontpage; icon Excel ico_excel
icon 撤销 ico_undo;   icon 重复 ico_redo;     icon 剪切 ico_cut;     icon 复制 ico_copy
icon 粘贴 ico_paste;  icon 查找和替换 ico_find; icon 帮助 ico_help

splash
title_buttons
echo "pictures written to $PICTURE_DIR"
