models line
