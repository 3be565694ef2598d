int char float double struct union long short unsigned auto extern register typedef static goto
return sizeof break continue if else enum for do while switch case default entry
int8 if_ _if dot 1if Int IF x1if 12 shorts _ typedef_
if(x)return;else{for(;;)break;}
