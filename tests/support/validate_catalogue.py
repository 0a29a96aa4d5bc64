#!/usr/bin/python3
"""Checks catalogues against docs/katalog.schema.json.

Usage: validate_catalogue.py SCHEMA CATALOGUE...

The schema itself must be valid JSON Schema (draft 2020-12) and describe
every key it allows; each catalogue must be valid against it. Prints one line
per problem and exits with 1 when there was any.
"""
import json
import sys

import jsonschema


def undescribed(node, where):
    """Every schema below `node` that lacks a description; a bare reference
    is described where it leads."""
    if not isinstance(node, dict):
        return
    if "description" not in node and list(node) != ["$ref"]:
        yield where
    for key in ("properties", "$defs"):
        for name, child in node.get(key, {}).items():
            yield from undescribed(child, f"{where}/{key}/{name}")
    if "items" in node:
        yield from undescribed(node["items"], f"{where}/items")


def main(schema_path, catalogue_paths):
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.Draft202012Validator
    validator_class.check_schema(schema)
    problems = [f"{schema_path}: no description at {path}" for path in undescribed(schema, "#")]
    validator = validator_class(schema)
    for path in catalogue_paths:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        for error in validator.iter_errors(document):
            location = "/".join(str(part) for part in error.absolute_path)
            problems.append(f"{path}: at /{location}: {error.message}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
