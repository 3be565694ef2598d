abc
