# comment with function and "quote
<# block comment with if
   over lines #> function Get-Thing {
    param([string]$Type)
    $s = "escaped `" quote with if and ""doubled"" and $($x)"
    $t = 'it''s a foreach'
    $h = @"
here-string with "quotes" and while
"@
    $l = @'
literal here-string with if
'@
    if ($x -in $list) { return $true } ElseIf ($type) { Get-Command }
    $u = "over
two lines with until"
    $ifx = $x_if # trailing
}
