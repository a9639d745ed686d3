{ args: nosuch }
