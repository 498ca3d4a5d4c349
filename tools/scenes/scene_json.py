"""Scene files as JSON with short values packed on a line, as the hand-written scenes are laid out."""
import json


def dump(v, ind=0, width=100):
    """JSON with short values packed on a line, as the hand-written scenes are laid out."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + ind <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (ind + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dump(x, ind + 2, width) for x in v) + " ]"
    lines, line = [], "{ "
    for i, (k, x) in enumerate(v.items()):
        head = json.dumps(k) + ": "
        body = dump(x, ind + 2, width)
        if "\n" not in body and len(pad) + len(head) + len(body) > width:
            body = dump(x, ind + 2, width - len(head))
        piece = head + body
        sep = "" if i == 0 else ", "
        if "\n" not in piece and len(line) + len(sep) + len(piece) + ind <= width:
            line += sep + piece
            continue
        if i > 0:
            lines.append(line + ",")
            line = pad
        line += piece
    lines.append(line + " }")
    return "\n".join(lines)
