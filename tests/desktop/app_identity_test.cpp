// The icon the window carries and the application id the desktop matches it by.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/app_identity.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QUrl>
#include <algorithm>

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

TEST(AppId, IsTheUpdateAddressDomainReversed) {
  QStringList labels = QUrl(QString::fromUtf8(kUpdateAddress)).host().split('.');
  ASSERT_GE(labels.size(), 2) << kUpdateAddress;
  std::reverse(labels.begin(), labels.end());
  EXPECT_EQ(labels.join('.').toStdString(), kAppId);
}

}  // namespace
}  // namespace tarvello
