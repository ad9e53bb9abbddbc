// The icon the window carries and the application id the desktop matches it by.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/app_identity.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <string>

#include "ui/build_info.h"
#include "ui/form1.h"

namespace tarvello {
namespace {

TEST(WindowIcon, WindowCarriesEveryShippedSize) {
  const QList<QSize> expected = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  // An icon whose resources were never linked in is not null, it only has no sizes.
  EXPECT_EQ(TarvelloIcon().availableSizes(), expected);
  Form1 form;
  const QList<QSize> onWindow = form.windowIcon().availableSizes();
  for (const QSize& size : expected) {
    EXPECT_TRUE(onWindow.contains(size)) << size.width() << " px missing from the window's icon";
  }
}

TEST(WindowIcon, EverySizeHasPixelsAndNoImagePluginIsLoadedToReadThem) {
  const QIcon icon = TarvelloIcon();
  for (const QSize& size : icon.availableSizes()) {
    const QImage image = icon.pixmap(size).toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    EXPECT_GT(opaque, size.width() * size.height() / 4) << size.width() << " px icon is mostly empty";
  }
  // Every plugin Qt probes for the format is loaded into the process for good, libjpeg with it.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) EXPECT_EQ(line.find("/imageformats/"), std::string::npos) << line;
}

TEST(AppId, IsTheUpdateAddressDomainReversed) {
  QStringList labels = QUrl(QString::fromUtf8(kUpdateAddress)).host().split('.');
  ASSERT_GE(labels.size(), 2) << kUpdateAddress;
  std::reverse(labels.begin(), labels.end());
  EXPECT_EQ(labels.join('.').toStdString(), kAppId);
}

}  // namespace
}  // namespace tarvello
