#!/usr/bin/env python3
"""A large line-list reply (the body of /api/server/get_all_v2), for load tests.

As a module: reply(servers) builds the object. As a program: writes it as JSON to standard
output, e.g. `gen_lines.py 20000 > lines.json` (about 10 MB).
"""

import json
import sys

COUNTRIES = 60


def server(index, country):
    location = json.dumps({"lon": round(-170 + (index * 7.3) % 340, 4),
                           "lat": round(-60 + (index * 3.1) % 120, 4)})
    return {
        "id": 100000 + index,
        "name": "%s-%04d" % (country, index),
        "national_flag": "https://img.example/flags/%s.png" % country.lower(),
        "ip": "10.%d.%d.%d" % (index >> 16 & 255, index >> 8 & 255, index & 255),
        "domain": "s%d.lines.example" % index,
        "uuid": "%08x-0000-4000-8000-%012x" % (index, index * 7919),
        "load": (index * 37) % 100 / 10.0,
        "trans_domain": "relay%d.lines.example" % (index % 50),
        "trans_ip": "192.0.2.%d" % (index % 250 + 1),
        "trans_port": str(20000 + index % 1000),
        "srv_location": location.replace('"', '\\"'),
        "description": "Line %d of %s, general purpose, streaming and browsing" % (index, country),
        "tags": ["p2p" if index % 3 == 0 else "std", "v2", "region-%d" % (index % 9)],
    }


def reply(servers):
    countries = []
    for c in range(COUNTRIES):
        name = "Country%02d" % c
        members = [server(i, name) for i in range(c, servers, COUNTRIES)]
        countries.append({"name_en": name, "name": name, "img": "https://img.example/%d.png" % c,
                          "lon": str(c * 5.5 - 150), "lat": str(c % 30 * 2.5), "servers": members})
    return {"code": 0, "msg": "ok", "data": countries}


if __name__ == "__main__":
    json.dump(reply(int(sys.argv[1]) if len(sys.argv) > 1 else 20000), sys.stdout, separators=(",", ":"))
