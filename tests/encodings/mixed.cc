// Latin: café naïve Straße œuvre Łódź Dvořák İstanbul Ærø
/* Greek: Ωμέγα Δέλτα αβγδ λπσω ΑΒΓ ΣΦΨ */
const char *cyrillic = "Привет, мир! Ёё Її Ґґ Ўў Ж";
// Punctuation: ‘single’ “double” ‚low„ – — … • ‰ † ‡ ‹›
// Symbols: € ™ © ® ° ± × ÷ µ ¶ § ≤ ≥ ≠ ≈ ∞ → ← √ ∑ ♠ ♣ ♥ ♦
// Lacking: 中文 😀 ★ ✓ אבש العربية กข
int ascii = 'x' + `y` - 1; // it's
