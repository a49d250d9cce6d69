// The MATLAB compiler's batch file "mbuild.bat": its three operations, as the command
// interpreter of the compiler's platform reads them. The folder and file slots hold database
// texts checked before (no quote, line break or & | < > ^ %).
#pragma once

// The compiler's set-up from the MATLAB folder (drive: its drive, "D:", or nothing).
constexpr const char kMbuildSetup[] = R"bat(@drive@
cd @matlab@\bin
mbuild -setup
)bat";

// A test compile in the M-file folder.
constexpr const char kMbuildTest[] = R"bat(echo off
cls
echo Testing MCC compiler
echo Please wait...
@drive@
cd @folder@
"@compiler@" -W cpplib:@library@ -T link:lib foo
pause
)bat";

// The build of the database's MATLAB library from its M-files (files: each name followed by a
// blank), copied into the build folder.
constexpr const char kMbuildLibrary[] = R"bat(echo off
cls
echo Wait for the Matlab compiler to finish.
echo This can take some time.
echo Do not close this window!
@drive@
cd @folder@
echo .
echo on
"@compiler@" -W cpplib:@library@ -T link:lib @files@ 
copy /Y @library@.dll @build@
pause
)bat";
