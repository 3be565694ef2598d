"open #| string
