// The KD HLA 1.3 build's precompiled-header name, which the interface and code sources of a
// KD federate include first: nothing to precompile here.
#pragma once
