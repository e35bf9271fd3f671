#!/usr/bin/env python3
"""Writes panes.sql, the demo panes of every kind, from the spectral files in pane-files/.

A spectral file holds a header of "{ ... }" lines (thickness in mm, conductivity, IR transmittance,
emissivities front and back) and rows "wavelength transmittance front-reflectance back-reflectance"
with the wavelength in micrometres. The rows keep the solar range (up to 2.5 micrometres), with the
wavelength converted to nanometres. The outdoor side is the front.

Usage: make_panes_sql.py > panes.sql
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOLAR_END_UM = 2.5


def read_pane_file(name):
    header, rows = {}, []
    with open(os.path.join(HERE, "pane-files", name), encoding="latin-1") as f:
        for line in f:
            m = re.match(r"\{\s*([^}]*?)\s*\}\s*(.*)$", line.strip())
            if m:
                header[m.group(1)] = m.group(2)
                continue
            parts = line.split()
            if len(parts) == 4:
                um, t, rf, rb = map(float, parts)
                if um <= SOLAR_END_UM + 1e-9:
                    rows.append((round(um * 1000, 1), t, rf, rb))
    emissivities = re.findall(r"[-0-9.]+", header["Emissivity, front back"].split("=", 1)[1])
    info = {
        "thickness": float(header["Thickness"]),
        "conduction": float(header["Conductivity"]),
        "tir": float(header["IR Transmittance"].split("=", 1)[1]),
        "emis_front": float(emissivities[0]),
        "emis_back": float(emissivities[1]),
    }
    return info, rows


def text(value):
    return "'" + value.replace("'", "''") + "'"


def pane_row(pane_id, name, info, single, spectral, film, estimation, ra, note, coating=""):
    return (f"  ({pane_id}, {text(name)}, {info['thickness']}, {info['conduction']}, {info['emis_front']}, "
            f"{info['emis_back']}, {info['tir']}, {info['tir']}, {single}, {spectral}, {film}, {estimation}, "
            f"{ra}, {text(note)}, {text(coating)})")


def angle_row(pane_id, angle, values):
    return f"  ({pane_id}, {angle}, " + ", ".join(f"{v}" for v in values) + ")"


def spectral_rows(pane_id, rows, substrate=None):
    sub = {w: (t, rf) for (w, t, rf, _rb) in substrate} if substrate else {}
    out = []
    for w, t, rf, rb in rows:
        t_sub, r_sub = sub.get(w, (0.0, 0.0))
        out.append(f"  ({pane_id}, 0, {w}, {t}, {rf}, {rb}, {t_sub}, {r_sub})")
    return out


def main():
    clear3_info, clear3 = read_pane_file("CLEAR_3.DAT")
    clear5_info, clear5 = read_pane_file("CLEAR5.LOF")
    lowe_info, lowe = read_pane_file("LOW-E_5.LOF")
    float4 = {"thickness": 4.0, "conduction": 1.0, "tir": 0.0, "emis_front": 0.837, "emis_back": 0.837}
    double = {"thickness": 24.0, "conduction": 0.1, "tir": 0.0, "emis_front": 0.837, "emis_back": 0.837}
    estimated = {"thickness": 6.0, "conduction": 1.0, "tir": 0.0, "emis_front": 0.837, "emis_back": 0.2}

    # (single_layer, spectral_pane, with_and_without_film, use_estimation) select the kind.
    panes = [
        pane_row(1, "Float 4 mm", float4, -1, 0, 0, 0, 98, "Uncoated float glass, normal-incidence values"),
        pane_row(2, "Measured double glazing", double, 0, 0, 0, 0, 95, "Measured at 0, 30 and 60 degrees"),
        pane_row(3, "Generic Clear Glass 3 mm", clear3_info, -1, -1, 0, 0, 0, "Spectra of CLEAR_3.DAT"),
        pane_row(4, "Energy Advantage Low-E", lowe_info, 0, -1, 0, 0, 0, "Spectra of LOW-E_5.LOF", "Low-E front"),
        pane_row(5, "Energy Advantage Low-E on Optifloat Clear", lowe_info, 0, -1, -1, 0, 0,
                 "Film spectra of LOW-E_5.LOF, substrate CLEAR5.LOF", "Low-E front"),
        pane_row(6, "Coated pane, estimated", estimated, 0, 0, 0, -1, 90, "Normal-incidence values only",
                 "estimated"),
        pane_row(7, "Energy Advantage Low-E, estimated", lowe_info, 0, -1, 0, -1, 0,
                 "Spectra of LOW-E_5.LOF, angles estimated", "Low-E front"),
        pane_row(8, "Optifloat Clear 5 mm", clear5_info, -1, -1, 0, 0, 0, "Spectra of CLEAR5.LOF"),
    ]
    zero = [0.0] * 12
    # Columns: R sol out, R sol in, T sol out, T sol in, R vis out, R vis in, T vis out, T vis in,
    # R uv out, R uv in, T uv out, T uv in.
    angles = [
        angle_row(1, 0, [0.0787, 0.0787, 0.8822, 0.8822, 0.0815, 0.0815, 0.9027, 0.9027, 0.07, 0.07, 0.62, 0.62]),
        angle_row(2, 0, [0.10, 0.12, 0.75, 0.75, 0.14, 0.15, 0.80, 0.80, 0.08, 0.09, 0.40, 0.40]),
        angle_row(2, 30, [0.11, 0.13, 0.73, 0.73, 0.15, 0.16, 0.78, 0.78, 0.09, 0.10, 0.38, 0.38]),
        angle_row(2, 60, [0.18, 0.20, 0.62, 0.62, 0.21, 0.22, 0.67, 0.67, 0.15, 0.16, 0.30, 0.30]),
        angle_row(3, 0, zero),
        angle_row(4, 0, zero),
        angle_row(5, 0, zero),
        angle_row(6, 0, [0.05, 0.20, 0.60, 0.60, 0.05, 0.20, 0.60, 0.60, 0.04, 0.10, 0.30, 0.30]),
        angle_row(7, 0, zero),
        angle_row(8, 0, zero),
    ]
    spectra = (spectral_rows(3, clear3) + spectral_rows(4, lowe) + spectral_rows(5, lowe, clear5) +
               spectral_rows(7, lowe) + spectral_rows(8, clear5))

    out = sys.stdout
    out.write("-- Demo panes, one or more of each kind. Written by make_panes_sql.py from pane-files/; do not edit.\n")
    out.write("INSERT INTO Pane (PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,\n"
              "    transmission_IR_outdoor, transmission_IR_indoor, single_layer, spectral_pane,\n"
              "    with_and_without_film, use_estimation, Ra, info, coatingcode) VALUES\n")
    out.write(",\n".join(panes) + ";\n")
    out.write("INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, reflection_solar_indoor,\n"
              "    transmission_solar_outdoor, transmission_solar_indoor, reflection_visual_outdoor,\n"
              "    reflection_visual_indoor, transmission_visual_outdoor, transmission_visual_indoor,\n"
              "    reflection_UV_outdoor, reflection_UV_indoor, transmission_UV_outdoor, transmission_UV_indoor) VALUES\n")
    out.write(",\n".join(angles) + ";\n")
    out.write("INSERT INTO Pane_spectral_data (PaneID, angle, wavelength, transmission_outdoor, reflection_outdoor,\n"
              "    reflection_indoor, transmission_sub, reflection_sub) VALUES\n")
    out.write(",\n".join(spectra) + ";\n")


if __name__ == "__main__":
    main()
