# SPDX-License-Identifier: GPL-3.0-or-later
# The sessions and their frame layer: plain C++, shared by the program,
# its tests and the fuzz targets (paths from src/).
set(RK40_LINK_SOURCES
  link/FrameLayer.cpp
  link/FramingGuard.cpp
  link/Handshake.cpp
  link/OutcomeSteps.cpp
  link/PortMessages.cpp
  link/PortNames.cpp
  link/PowerSession.cpp
  link/ProbeSession.cpp
  link/RadioJob.cpp
  link/ReadSession.cpp
  link/SessionWorld.cpp
  link/TComPort.cpp
  link/TransferLog.cpp
  link/TransferSession.cpp
  link/VerifyDifferences.cpp
  link/WriteSession.cpp
)
