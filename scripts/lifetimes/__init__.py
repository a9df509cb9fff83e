"""The parts of scripts/check-lifetimes.py."""
