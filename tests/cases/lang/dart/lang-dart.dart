// comment with class and "quote
/* outer /* nested with if */ still comment with for */ void main() {
  var s = 'escaped \' quote with if';
  var t = "escaped \" quote with while";
  var u = '''
multi with "quotes" and return
''';
  var r = r'raw \ with if';
  var rr = r"""raw multi with \ and else""";
  var o = 'open at line end with switch
  import 'x'; final ifx = x_if;
}
