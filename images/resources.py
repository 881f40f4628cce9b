#!/usr/bin/env python3
"""Builds the app's resource directory: draws every picture as SVG, renders it to PNG
with rsvg-convert, and copies the fonts and the shipped settings.

usage: resources.py SOURCE_DIR OUT_DIR FONT_DIR

Each picture is drawn in content units (its size in the image catalogue). Files the
catalogue names "@3x" get a 1x, "@2x" and "@3x" rendering; the others are rendered once
at three times their size, so they stay sharp on every device.
"""
import math
import os
import shutil
import subprocess
import sys

TEAL = "#14837f"
TEAL_LIGHT = "#3fb7ae"
TEAL_DARK = "#0a3d3f"
TEAL_DEEP = "#05201f"
AMBER = "#f5a623"
AMBER_LIGHT = "#ffcf70"
AMBER_DARK = "#c97d06"
WHITE = "#ffffff"
MIST = "#dfe9e8"

FONT = "font-family='Lato' "


def svg(w, h, body, defs=""):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{w}' height='{h}' "
            f"viewBox='0 0 {w} {h}'><defs>{defs}</defs>{body}</svg>")


def stroke(color=WHITE, width=1.6):
    return (f"fill='none' stroke='{color}' stroke-width='{width}' "
            "stroke-linecap='round' stroke-linejoin='round'")


def text(x, y, size, content, color=WHITE, weight=400, anchor="middle", spacing=0):
    return (f"<text x='{x}' y='{y}' {FONT}font-size='{size}' font-weight='{weight}' "
            f"fill='{color}' text-anchor='{anchor}' letter-spacing='{spacing}'>{content}</text>")


def linear(name, stops, x2=0, y2=1):
    s = "".join(f"<stop offset='{o}' stop-color='{c}' stop-opacity='{a}'/>" for o, c, a in stops)
    return f"<linearGradient id='{name}' x1='0' y1='0' x2='{x2}' y2='{y2}'>{s}</linearGradient>"


def radial(name, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f"<stop offset='{o}' stop-color='{c}' stop-opacity='{a}'/>" for o, c, a in stops)
    return f"<radialGradient id='{name}' cx='{cx}' cy='{cy}' r='{r}'>{s}</radialGradient>"


BLUR = "<filter id='blur' x='-50%' y='-50%' width='200%' height='200%'><feGaussianBlur stdDeviation='{}'/></filter>"


# ---- small line icons, drawn on a 20-unit grid and scaled to their size ----

def grid_icon(w, h, body, color=WHITE, width=1.6):
    scale = min(w, h) / 20
    dx, dy = (w - 20 * scale) / 2, (h - 20 * scale) / 2
    return svg(w, h, f"<g transform='translate({dx} {dy}) scale({scale})' {stroke(color, width)}>{body}</g>")


MENU_ICONS = {
    "settings": "<circle cx='10' cy='10' r='3'/>" + "".join(
        f"<line x1='{10 + 5.6 * math.cos(a)}' y1='{10 + 5.6 * math.sin(a)}' "
        f"x2='{10 + 8.2 * math.cos(a)}' y2='{10 + 8.2 * math.sin(a)}' stroke-width='2.4'/>"
        for a in [i * math.pi / 4 for i in range(8)]) + "<circle cx='10' cy='10' r='5.8'/>",
    "news": "<rect x='2.5' y='3.5' width='15' height='13' rx='1.5'/><line x1='5.5' y1='7' x2='14.5' y2='7'/>"
            "<line x1='5.5' y1='10' x2='14.5' y2='10'/><line x1='5.5' y1='13' x2='11' y2='13'/>",
    "agenda": "<rect x='2.5' y='4' width='15' height='13.5' rx='1.5'/><line x1='2.5' y1='8' x2='17.5' y2='8'/>"
              "<line x1='6.5' y1='2' x2='6.5' y2='5.5'/><line x1='13.5' y1='2' x2='13.5' y2='5.5'/>"
              "<circle cx='7' cy='12.5' r='0.6'/><circle cx='10' cy='12.5' r='0.6'/><circle cx='13' cy='12.5' r='0.6'/>",
    "profile": "<circle cx='10' cy='7' r='3.6'/><path d='M3 17.5c1.2-3.6 3.9-5.4 7-5.4s5.8 1.8 7 5.4'/>",
    "video": "<rect x='2' y='4.5' width='16' height='11' rx='2'/><path d='M8.5 7.5l4.5 2.5-4.5 2.5z'/>",
    "photos": "<rect x='2' y='4' width='16' height='12' rx='1.5'/><circle cx='7' cy='8.5' r='1.5'/>"
              "<path d='M2.5 14.5l4.5-4 3.5 3 3-2.5 4 3.5'/>",
    "disc": "<circle cx='10' cy='10' r='7.5'/><circle cx='10' cy='10' r='2'/><path d='M10 4.8a5.2 5.2 0 0 1 5.2 5.2'/>",
    "lyrics": "<path d='M9 15V4.5l7-1.5v10'/><circle cx='6.8' cy='15' r='2.2'/><circle cx='13.8' cy='13' r='2.2'/>",
    "radio": "<circle cx='10' cy='11' r='1.6'/><path d='M6.5 14.5a5 5 0 0 1 0-7'/><path d='M13.5 7.5a5 5 0 0 1 0 7'/>"
             "<path d='M4 17a8.5 8.5 0 0 1 0-12'/><path d='M16 5a8.5 8.5 0 0 1 0 12'/>",
    "preview": "<path d='M3.5 13v-3a6.5 6.5 0 0 1 13 0v3'/><rect x='2.5' y='12' width='3.5' height='5.5' rx='1.2'/>"
               "<rect x='14' y='12' width='3.5' height='5.5' rx='1.2'/>",
    "direct_from_artist": "<path d='M3 4.5h14v9H9l-4 3v-3H3z'/><line x1='6.5' y1='8' x2='13.5' y2='8'/>"
                          "<line x1='6.5' y1='10.5' x2='11' y2='10.5'/>",
    "other_artists": "<circle cx='7.5' cy='7' r='2.8'/><path d='M2 16.5c.8-2.8 2.9-4.3 5.5-4.3s4.7 1.5 5.5 4.3'/>"
                     "<circle cx='14' cy='6.5' r='2.3'/><path d='M14.5 11.2c1.9.2 3.2 1.5 3.8 3.8'/>",
    "digital_booklet": "<path d='M10 5.5c-2-1.5-4.5-2-7.5-2v12c3 0 5.5.5 7.5 2 2-1.5 4.5-2 7.5-2v-12c-3 0-5.5.5-7.5 2z'/>"
                       "<line x1='10' y1='5.5' x2='10' y2='17.5'/>",
    "site": "<circle cx='10' cy='10' r='7.5'/><ellipse cx='10' cy='10' rx='3.2' ry='7.5'/>"
            "<line x1='2.5' y1='10' x2='17.5' y2='10'/><path d='M4 5.8h12M4 14.2h12'/>",
}


def bars(w, h, color=WHITE, shadow=False):
    t = h / 5.2
    body = ""
    if shadow:
        body += "".join(f"<rect x='0.6' y='{i * (h - t) / 2 + 0.8}' width='{w - 0.6}' height='{t}' rx='{t / 2}' "
                        "fill='#000' opacity='0.35'/>" for i in range(3))
    body += "".join(f"<rect x='0' y='{i * (h - t) / 2}' width='{w - 0.6}' height='{t}' rx='{t / 2}' fill='{color}'/>"
                    for i in range(3))
    return svg(w, h, body)


# ---- full-screen backgrounds ----

def stage_lights(w, h, tint, glow, seed):
    defs = linear("bg", [(0, tint, 1), (1, TEAL_DEEP, 1)]) + radial("glow", [(0, glow, 0.55), (1, glow, 0)]) \
        + BLUR.format(6)
    body = f"<rect width='{w}' height='{h}' fill='url(#bg)'/>"
    body += f"<ellipse cx='{w * 0.75}' cy='{h * 0.12}' rx='{w * 0.8}' ry='{h * 0.3}' fill='url(#glow)'/>"
    # soft out-of-focus lights, placed by a fixed rule so every build draws the same
    for i in range(14):
        x = (math.sin(seed + i * 2.3) * 0.5 + 0.5) * w
        y = (math.cos(seed * 1.7 + i * 1.1) * 0.5 + 0.5) * h * 0.7
        r = 6 + (i * 7 % 17)
        color = AMBER_LIGHT if i % 3 == 0 else TEAL_LIGHT
        body += f"<circle cx='{x:.1f}' cy='{y:.1f}' r='{r}' fill='{color}' opacity='0.16' filter='url(#blur)'/>"
    return svg(w, h, body, defs)


def portrait(w, h):
    """A stand-in portrait: a singer's silhouette at a microphone, backlit on stage."""
    defs = (linear("sky", [(0, "#0c4d4d", 1), (0.55, "#082c2d", 1), (1, "#031313", 1)])
            + radial("halo", [(0, AMBER_LIGHT, 0.95), (0.35, AMBER, 0.55), (1, AMBER, 0)])
            + linear("beam", [(0, AMBER_LIGHT, 0.55), (1, AMBER_LIGHT, 0)])
            + linear("beamTeal", [(0, TEAL_LIGHT, 0.45), (1, TEAL_LIGHT, 0)])
            + linear("rim", [(0, AMBER_LIGHT, 1), (1, AMBER, 0.2)], x2=1, y2=0)
            + linear("floor", [(0, "#000", 0), (1, "#000", 0.85)])
            + BLUR.format(3))
    cx = w * 0.58
    body = f"<rect width='{w}' height='{h}' fill='url(#sky)'/>"
    body += f"<polygon points='{w * 0.9},0 {w * 1.05},0 {cx + 40},{h * 0.62} {cx - 10},{h * 0.62}' fill='url(#beam)'/>"
    body += f"<polygon points='{w * 0.05},0 {w * 0.2},0 {cx - 20},{h * 0.62} {cx - 70},{h * 0.62}' fill='url(#beamTeal)'/>"
    body += f"<circle cx='{cx + 8}' cy='{h * 0.27}' r='{w * 0.42}' fill='url(#halo)'/>"
    for i in range(18):
        x = (math.sin(i * 2.7) * 0.5 + 0.5) * w
        y = (math.cos(i * 1.9) * 0.5 + 0.5) * h * 0.55
        body += f"<circle cx='{x:.1f}' cy='{y:.1f}' r='{3 + i % 5}' fill='{AMBER_LIGHT if i % 2 else TEAL_LIGHT}' " \
                "opacity='0.22' filter='url(#blur)'/>"
    # head, neck and shoulders, the left arm raising the microphone to the mouth
    s = w / 320
    hy = h * 0.3
    dark = "#020b0b"
    X = lambda dx: cx + dx * s
    Y = lambda dy: hy + dy * s
    torso = (f"M{X(-13)},{Y(28)} L{X(-15)},{Y(50)} C{X(-42)},{Y(56)} {X(-80)},{Y(62)} {X(-94)},{Y(92)} "
             f"C{X(-104)},{Y(114)} {X(-108)},{Y(170)} {X(-112)},{h} L{X(112)},{h} "
             f"C{X(108)},{Y(170)} {X(104)},{Y(114)} {X(94)},{Y(92)} "
             f"C{X(80)},{Y(62)} {X(42)},{Y(56)} {X(15)},{Y(50)} L{X(13)},{Y(28)} Z")
    body += f"<path d='{torso}' fill='{dark}' stroke='url(#rim)' stroke-width='1.2'/>"
    body += f"<ellipse cx='{X(0)}' cy='{Y(0)}' rx='{27 * s}' ry='{34 * s}' fill='{dark}' stroke='url(#rim)' stroke-width='1.2'/>"
    body += (f"<path d='M{X(-28)},{Y(-4)} C{X(-30)},{Y(-40)} {X(20)},{Y(-52)} {X(30)},{Y(-14)} "
             f"C{X(18)},{Y(-30)} {X(-6)},{Y(-30)} {X(-28)},{Y(-4)} Z' fill='{dark}'/>")
    arm = f"M{X(-82)},{Y(86)} L{X(-70)},{Y(150)} L{X(-26)},{Y(40)}"
    body += (f"<path d='{arm}' fill='none' stroke='{AMBER}' stroke-opacity='0.45' stroke-width='{19 * s}' "
             "stroke-linecap='round' stroke-linejoin='round'/>")
    body += (f"<path d='{arm}' fill='none' stroke='{dark}' stroke-width='{17 * s}' "
             "stroke-linecap='round' stroke-linejoin='round'/>")
    body += (f"<g transform='rotate(-28 {X(-22)} {Y(24)})'>"
             f"<rect x='{X(-26)}' y='{Y(22)}' width='{8 * s}' height='{22 * s}' rx='{3 * s}' fill='{dark}'/>"
             f"<ellipse cx='{X(-22)}' cy='{Y(20)}' rx='{7 * s}' ry='{9 * s}' fill='#1b2424' "
             f"stroke='{AMBER_LIGHT}' stroke-width='0.9'/></g>")
    body += f"<rect y='{h * 0.55}' width='{w}' height='{h * 0.45}' fill='url(#floor)'/>"
    return svg(w, h, body, defs)


# ---- buttons and badges ----

def circle_button(w, h, glyph, filled):
    r = min(w, h) / 2 - 1
    fill = AMBER if filled else "none"
    ring = f"<circle cx='{w / 2}' cy='{h / 2}' r='{r}' fill='{fill}' stroke='{AMBER}' stroke-width='1.4'/>"
    color = WHITE if filled else AMBER
    c, k = w / 2, r * 0.42
    if glyph == "play":
        g = f"<path d='M{c - k * 0.7},{h / 2 - k} L{c + k},{h / 2} L{c - k * 0.7},{h / 2 + k} Z' fill='{color}'/>"
    else:
        g = (f"<rect x='{c - k * 0.85}' y='{h / 2 - k}' width='{k * 0.6}' height='{2 * k}' rx='0.6' fill='{color}'/>"
             f"<rect x='{c + k * 0.25}' y='{h / 2 - k}' width='{k * 0.6}' height='{2 * k}' rx='0.6' fill='{color}'/>")
    return svg(w, h, ring + g)


def skip(w, h, forward):
    k = h * 0.28
    c = h / 2
    tri = lambda x: f"<path d='M{x},{c - k} L{x + k * 1.4},{c} L{x},{c + k} Z' fill='{WHITE}'/>"
    body = tri(w / 2 - k * 1.4) + tri(w / 2) + f"<rect x='{w / 2 + k * 1.4}' y='{c - k}' width='1.6' height='{2 * k}' fill='{WHITE}'/>"
    if not forward:
        body = f"<g transform='translate({w} 0) scale(-1 1)'>{body}</g>"
    return svg(w, h, body)


def pill(w, h, label, fill, color, border=None, size=None, weight=700):
    b = f" stroke='{border}' stroke-width='1'" if border else ""
    size = size or h * 0.42
    return svg(w, h, f"<rect x='0.5' y='0.5' width='{w - 1}' height='{h - 1}' rx='{(h - 1) / 2}' fill='{fill}'{b}/>"
                     + text(w / 2, h / 2 + size * 0.36, size, label, color, weight, spacing=0.6))


def service_button(w, h, name, pressed):
    fill, color, border = (AMBER, TEAL_DEEP, AMBER) if pressed else (TEAL_DARK, WHITE, AMBER)
    body = f"<rect x='0.6' y='0.6' width='{w - 1.2}' height='{h - 1.2}' rx='6' fill='{fill}' stroke='{border}' stroke-width='1.2'/>"
    body += f"<circle cx='13' cy='{h / 2}' r='6.5' fill='none' stroke='{color}' stroke-width='1.2'/>"
    body += f"<path d='M11 {h / 2 - 3.2} L15.5 {h / 2} L11 {h / 2 + 3.2} Z' fill='{color}'/>"
    size = 10.5 if len(name) < 10 else 8.6
    body += text(55, h / 2 + size * 0.36, size, name, color, 700)
    return svg(w, h, body)


def award(w, h, metal, double):
    metals = {"gold": ("#fff1b8", "#e0a526", "#9c6a0b"), "platinum": ("#ffffff", "#c9d4d6", "#7f8f93")}
    hi, mid, lo = metals[metal]
    defs = radial("m", [(0, hi, 1), (0.6, mid, 1), (1, lo, 1)], cx=0.35, cy=0.3, r=0.75)
    disc = lambda x: (f"<circle cx='{x}' cy='{h / 2}' r='{h / 2 - 1}' fill='url(#m)' stroke='{lo}' stroke-width='0.6'/>"
                      f"<circle cx='{x}' cy='{h / 2}' r='{h / 2 - 5}' fill='none' stroke='{lo}' stroke-width='0.4' opacity='0.6'/>"
                      f"<circle cx='{x}' cy='{h / 2}' r='2.4' fill='{lo}'/>")
    body = (disc(h / 2) + disc(w - h / 2)) if double else disc(w / 2)
    return svg(w, h, body, defs)


def network(w, h, name):
    colours = {"facebook": "#3b5998", "twitter": "#1da1f2", "instagram": "#a0522d"}
    body = f"<rect width='{w}' height='{h}' rx='{w * 0.22}' fill='{colours[name]}'/>"
    if name == "facebook":
        body += text(w * 0.56, h * 0.86, h * 0.9, "f", WHITE, 900)
    elif name == "twitter":
        body += (f"<path d='M4 13.5c2.5 1.6 6.7 1.6 9-1.5 1.4-1.9 1.8-4 1.7-5.5l1.5-1.5-1.8.4c-.8-1.4-2.8-1.8-4-.6"
                 f"-.8.8-1 1.9-.7 2.9-2.3 0-4.3-1-5.7-2.7-.7 1.4-.2 3.1 1 4l-1.3-.3c.1 1.4 1 2.4 2.3 2.8l-1.3.1"
                 f"c.5 1.1 1.5 1.8 2.7 1.8-1 .8-2.3 1.2-3.4 1.1z' fill='{WHITE}' transform='scale({w / 20})'/>")
    else:
        body += f"<g transform='scale({w / 20})' {stroke(WHITE, 1.5)}><rect x='4.5' y='4.5' width='11' height='11' rx='3.2'/>" \
                "<circle cx='10' cy='10' r='2.6'/></g><circle cx='{0}' cy='{1}' r='{2}' fill='#fff'/>".format(
                    w * 0.69, h * 0.31, w * 0.04)
    return svg(w, h, body)


# ---- the catalogue's pictures: path, content size, drawing ----

def pictures():
    p = {}

    def add(path, w, h, draw):
        p[path] = (w, h, draw)

    add("images/icons/icon_share@3x.png", 15, 12.666666666666666, lambda w, h: svg(w, h,
        f"<g {stroke(AMBER, 1.4)}><path d='M4 5H2.5v6.5h10V5H11'/><path d='M7.5 8V1.2'/><path d='M5 3.5l2.5-2.5L10 3.5'/></g>"))
    add("images/icon_arrow@3x.png", 14.8, 11, lambda w, h: svg(w, h,
        f"<g {stroke(AMBER, 1.6)}><path d='M13.8 5.5H1.5'/><path d='M5.8 1L1.2 5.5 5.8 10'/></g>"))
    add("images/icons/icon_plus@3x.png", 12, 12, lambda w, h: svg(w, h,
        f"<circle cx='6' cy='6' r='5.4' fill='{AMBER}'/><g {stroke(WHITE, 1.4)}><path d='M6 3.2v5.6M3.2 6h5.6'/></g>"))
    add("images/icons/icon_camera@3x.png", 14, 12, lambda w, h: svg(w, h,
        f"<g {stroke(AMBER, 1.2)}><path d='M1 3.5h3l1.3-2h3.4l1.3 2h3v7.5H1z'/><circle cx='7' cy='7' r='2.4'/></g>"))
    add("images/icons/icon_more@3x.png", 15.333333333333334, 4, lambda w, h: svg(w, h,
        "".join(f"<circle cx='{2 + i * 5.66}' cy='2' r='1.7' fill='{WHITE}'/>" for i in range(3))))
    add("images/icons/icon_loading@3x.png", 24, 24, lambda w, h: svg(w, h,
        f"<circle cx='12' cy='12' r='9.5' fill='none' stroke='{TEAL_LIGHT}' stroke-width='2.4' opacity='0.35'/>"
        f"<path d='M12 2.5a9.5 9.5 0 0 1 9.5 9.5' fill='none' stroke='{AMBER}' stroke-width='2.6' stroke-linecap='round'/>"))

    add("images/top_bar/background.png", 320, 111, lambda w, h: svg(w, h,
        f"<rect width='{w}' height='{h}' fill='url(#g)'/>"
        f"<ellipse cx='{w * 0.85}' cy='0' rx='{w * 0.5}' ry='{h * 0.9}' fill='url(#r)'/>"
        f"<rect y='{h - 1.5}' width='{w}' height='1.5' fill='{AMBER}'/>",
        linear("g", [(0, TEAL_DARK, 1), (1, TEAL_DEEP, 1)]) + radial("r", [(0, TEAL, 0.7), (1, TEAL, 0)])))
    add("images/top_bar/icon_menu.png", 23, 13, lambda w, h: bars(w, h))

    add("images/menu/menu_background.png", 296, 568, lambda w, h: svg(w, h,
        f"<rect width='{w}' height='{h}' fill='url(#g)'/>"
        f"<ellipse cx='0' cy='0' rx='{w}' ry='{h * 0.35}' fill='url(#r)'/>"
        f"<rect x='{w - 1}' width='1' height='{h}' fill='{AMBER}' opacity='0.6'/>",
        linear("g", [(0, "#0d4a4a", 1), (1, TEAL_DEEP, 1)]) + radial("r", [(0, TEAL_LIGHT, 0.35), (1, TEAL_LIGHT, 0)])))
    add("images/menu/badge@3x.png", 18, 18, lambda w, h: svg(w, h,
        f"<circle cx='9' cy='9' r='8.2' fill='{AMBER}' stroke='{WHITE}' stroke-width='1.2'/>"))
    for key, body in MENU_ICONS.items():
        add(f"images/menu/icon_{key}@3x.png", 20, 20, lambda w, h, b=body: grid_icon(w, h, b))

    add("images/loading/logo@3x.png", 180, 110, lambda w, h: svg(w, h,
        f"<circle cx='90' cy='38' r='33' fill='none' stroke='{AMBER}' stroke-width='2'/>"
        f"<circle cx='90' cy='38' r='27' fill='{TEAL_DARK}' opacity='0.6'/>"
        + text(90, 50, 32, "VQ", WHITE, 900, spacing=1)
        + text(90, 93, 13.5, "VELIMAR QUOSTRA", WHITE, 300, spacing=2)
        + f"<rect x='70' y='101' width='40' height='1.5' fill='{AMBER}'/>"))

    add("images/no_internet/cloud@3x.png", 96, 64, lambda w, h: svg(w, h,
        f"<path d='M24 54h50a15 15 0 0 0 1-30 22 22 0 0 0-42-6 17 17 0 0 0-9 36z' fill='none' stroke='{WHITE}' stroke-width='2.6' stroke-linejoin='round'/>"
        f"<g {stroke(AMBER, 2.6)}><path d='M40 30l16 16M56 30L40 46'/></g>"))
    add("images/no_internet/refresh@3x.png", 16, 16, lambda w, h: svg(w, h,
        f"<g {stroke(WHITE, 1.6)}><path d='M13.5 8a5.5 5.5 0 1 1-1.6-3.9'/><path d='M12.5 1.5v3.2H9.3'/></g>"))

    add("images/first/logo_vexa@3x.png", 64, 24, lambda w, h: svg(w, h,
        text(30, 18, 17, "VEXA", WHITE, 900, spacing=2.5) + f"<circle cx='59' cy='15.5' r='2.4' fill='{AMBER}'/>"))
    add("images/first/icon_exclusive@3x.png", 74, 24, lambda w, h: svg(w, h,
        f"<rect x='0.7' y='0.7' width='72.6' height='22.6' rx='4' fill='{TEAL_DEEP}' fill-opacity='0.4' stroke='{AMBER}' stroke-width='1.2'/>"
        + text(37, 10.3, 6.4, "APP", AMBER, 700, spacing=1.6) + text(37, 19, 8, "OFICIAL", WHITE, 900, spacing=1.4)))
    add("images/first/bt_menu@3x.png", 23, 13, lambda w, h: bars(w, h, shadow=True))

    add("images/agenda/background.png", 320, 568, lambda w, h: stage_lights(w, h, "#0f5f5c", AMBER, 1.0))
    add("images/preview_player/background.png", 320, 568, lambda w, h: stage_lights(w, h, "#103f49", TEAL_LIGHT, 2.0))
    add("images/profile/background.png", 320, 568, lambda w, h: stage_lights(w, h, TEAL, AMBER_LIGHT, 3.0))
    add("images/other_artists/background.png", 320, 568, lambda w, h: stage_lights(w, h, "#1b4f4d", AMBER, 4.0))
    add("images/photos/background.png", 320, 570, portrait)

    for name in ("play", "pause"):
        add(f"images/discography/bt_{name}@3x.png", 24, 24, lambda w, h, n=name: circle_button(w, h, n, False))
        add(f"images/discography/bt_{name}_over@3x.png", 24, 24, lambda w, h, n=name: circle_button(w, h, n, True))
        add(f"images/preview_player/{name}@3x.png", 56, 56, lambda w, h, n=name: circle_button(w, h, n, True))
    add("images/preview/play@3x.png", 20, 20, lambda w, h: svg(w, h,
        f"<circle cx='10' cy='10' r='9.3' fill='{TEAL}'/><path d='M8 6.2L14 10 8 13.8z' fill='{WHITE}'/>"))
    add("images/preview_player/reward@3x.png", 30, 30, lambda w, h: skip(w, h, False))
    add("images/preview_player/forward@3x.png", 30, 30, lambda w, h: skip(w, h, True))
    add("images/preview_player/repeat@3x.png", 22, 22, lambda w, h: grid_icon(w, h,
        "<path d='M4 9V7.5A2.5 2.5 0 0 1 6.5 5H16'/><path d='M13.5 2.5L16 5l-2.5 2.5'/>"
        "<path d='M16 11v1.5a2.5 2.5 0 0 1-2.5 2.5H4'/><path d='M6.5 17.5L4 15l2.5-2.5'/>"))
    add("images/preview_player/shuffle@3x.png", 22, 22, lambda w, h: grid_icon(w, h,
        "<path d='M3 6h3c4 0 4 8 8 8h3'/><path d='M3 14h3c1.5 0 2.4-1.1 3.1-2.5M11 8.5C11.6 7.1 12.5 6 14 6h3'/>"
        "<path d='M15 3.8L17 6l-2 2.2M15 11.8l2 2.2-2 2.2'/>"))

    add("images/profile/bt_facebook@3x.png", 80, 22, lambda w, h: pill(w, h, "CURTIR", "#3b5998", WHITE, size=8.5))
    add("images/profile/bt_twitter@3x.png", 80, 22, lambda w, h: pill(w, h, "SEGUIR", "#1da1f2", WHITE, size=8.5))
    add("images/profile/award_gold@3x.png", 22, 22, lambda w, h: award(w, h, "gold", False))
    add("images/profile/award_platinum@3x.png", 22, 22, lambda w, h: award(w, h, "platinum", False))
    add("images/profile/award_platinum_double@3x.png", 30, 22, lambda w, h: award(w, h, "platinum", True))
    add("images/other_artists/icon_download@3x.png", 14, 14, lambda w, h: svg(w, h,
        f"<g {stroke(AMBER, 1.5)}><path d='M7 1.5v7.5'/><path d='M3.8 6L7 9.2 10.2 6'/><path d='M1.5 10v2.5h11V10'/></g>"))

    for service in ("Deezer", "Spotify", "Rhapsody", "MusicKey", "AppleMusic", "Rdio", "Napster",
                    "ClaroMusicas", "GooglePlayMusic"):
        label = {"MusicKey": "Music Key", "AppleMusic": "Apple Music", "ClaroMusicas": "Claro Música",
                 "GooglePlayMusic": "Google Play"}.get(service, service)
        base = f"images/radios/bt_{service.lower()}"
        add(base + "@3x.png", 92, 30, lambda w, h, n=label: service_button(w, h, n, False))
        add(base + "_over@3x.png", 92, 30, lambda w, h, n=label: service_button(w, h, n, True))

    for name in ("facebook", "twitter", "instagram"):
        add(f"images/direct_from_artist/{name}@3x.png", 20, 20, lambda w, h, n=name: network(w, h, n))

    add("images/settings/switch_on@3x.png", 50, 30, lambda w, h: svg(w, h,
        f"<rect x='1' y='1' width='48' height='28' rx='14' fill='{AMBER}'/>"))
    add("images/settings/switch_off@3x.png", 50, 30, lambda w, h: svg(w, h,
        f"<rect x='1' y='1' width='48' height='28' rx='14' fill='#c3cfcf'/>"))
    add("images/settings/switch_knob@3x.png", 30, 30, lambda w, h: svg(w, h,
        "<circle cx='15' cy='16' r='12' fill='#000' opacity='0.18'/>"
        f"<circle cx='15' cy='15' r='12' fill='{WHITE}' stroke='#e1e8e8' stroke-width='0.6'/>"))
    return p


# The app's icon for desktops: its SVG and the square sizes their menus and docks use.
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def app_icon():
    return svg(64, 64,
               f"<rect x='2' y='2' width='60' height='60' rx='13' fill='url(#bg)'/>"
               f"<circle cx='32' cy='32' r='22' fill='none' stroke='{AMBER}' stroke-width='2.4'/>"
               + text(32, 39.5, 19, "VQ", WHITE, 900, spacing=0.5),
               linear("bg", [(0, TEAL, 1), (1, TEAL_DEEP, 1)]))


def render(svg_text, svg_path, png_path, px_w, px_h):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(px_w), "-h", str(px_h), "-o", png_path, svg_path], check=True)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, out, font_dir = sys.argv[1:]
    svg_dir = os.path.join(os.path.dirname(os.path.abspath(out)), "resources-svg")
    for path, (w, h, draw) in pictures().items():
        svg_path = os.path.join(svg_dir, path.replace("@3x", "").replace(".png", ".svg"))
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        art = draw(w, h)
        target = os.path.join(out, path)
        if "@3x" in path:
            for factor, suffix in ((1, ""), (2, "@2x"), (3, "@3x")):
                render(art, svg_path, target.replace("@3x", suffix), round(w * factor), round(h * factor))
        else:
            render(art, svg_path, target, round(w * 3), round(h * 3))

    icons = os.path.join(out, "icons")
    os.makedirs(icons, exist_ok=True)
    icon_svg = os.path.join(icons, "velimar-app.svg")
    for size in ICON_SIZES:
        render(app_icon(), icon_svg, os.path.join(icons, f"velimar-app-{size}.png"), size, size)

    fonts = os.path.join(out, "fonts")
    os.makedirs(fonts, exist_ok=True)
    for name in ("Lato-Thin.ttf", "Lato-Medium.ttf", "Lato-Black.ttf"):
        shutil.copyfile(os.path.join(font_dir, name), os.path.join(fonts, name))
    os.makedirs(os.path.join(out, "config"), exist_ok=True)
    shutil.copyfile(os.path.join(source, "config", "settings.json"), os.path.join(out, "config", "settings.json"))
    with open(os.path.join(out, ".stamp"), "w") as f:
        f.write("ok\n")


if __name__ == "__main__":
    main()
