x */ int "y
