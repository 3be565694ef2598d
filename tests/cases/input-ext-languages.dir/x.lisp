unsigned proc abort ;x
