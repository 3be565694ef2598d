<?php
// comment if
# hash comment for
/** doc ( ) \ */ $class = 'if \' ( ) \\'; $d = "while \"x\"
over lines";	// tab
IF ($x) { ECHO "y"; } elseIf; Function f() {} $ifx = x_if;
$h = <<<EOT
  heredoc if
  EOT;
echo $h;
$n = <<<'NOW'
nowdoc for
NOW;
return $n;
?>
<p>don't for</p>
<?= $x ?>
