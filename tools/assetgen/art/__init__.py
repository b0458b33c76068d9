"""Drawing and synthesis modules, one per manifest area (see ../README.md)."""
