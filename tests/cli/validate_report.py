#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a report of vorlix-pdftotext --report against its JSON Schema.

    validate_report.py SCHEMA REPORT

Every line must be one object the schema accepts; the file lines come first, then exactly
one totals line whose counts are those of the file lines. Prints each fault and exits 1
when there is any, else prints the number of file lines and exits 0.
"""
import json
import sys

import jsonschema


def main(schema_path, report_path):
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    faults = []
    lines = []
    with open(report_path, "rb") as report:
        raw_lines = report.read().split(b"\n")
    if raw_lines and raw_lines[-1] == b"":
        raw_lines.pop()
    else:
        faults.append("the report does not end with a line end")
    for number, raw in enumerate(raw_lines, 1):
        try:
            line = json.loads(raw.decode("utf-8"))
        except ValueError as error:
            faults.append(f"line {number}: not JSON: {error}")
            continue
        for error in validator.iter_errors(line):
            faults.append(f"line {number}: {error.message}")
        lines.append(line)
    files = [line for line in lines if line.get("type") == "file"]
    totals = [line for line in lines if line.get("type") == "totals"]
    if len(totals) != 1 or lines[-1:] != totals:
        faults.append("the report does not end with exactly one totals line")
    else:
        counted = {"files": len(files)}
        for status in ("converted", "converted-with-warnings", "skipped", "refused", "failed", "stopped"):
            counted[status.replace("-", "_")] = sum(1 for line in files if line["status"] == status)
        for key in ("pages_converted", "pages_recognised", "bytes_written"):
            counted[key] = sum(line[key] for line in files)
        for key, value in counted.items():
            if totals[0].get(key) != value:
                faults.append(f"totals: {key} is {totals[0].get(key)}, the file lines give {value}")
    for fault in faults:
        print(fault)
    if not faults:
        print(len(files))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
