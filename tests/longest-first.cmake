# ctest starts the entries with the highest cost first. After a run it takes the costs from
# the times it measured; on a clean build tree it has none and would start the longest cases
# of the test programs in declaration order, some of them last. Read by ctest after the
# programs' discovery, which is what makes their cases known to it. (The entries added by
# name get their COST where they are added.)
set(vq_longest
  AudioPlayerTest.ADroppedPreviewEndsEarly
  DamageTest.RepaintingWhatChangedEqualsRepaintingEverything
  FailedFirstLoad.TheNoticeStandsInForTheContentAndItsButtonBringsIt
  QtWebViewTest.ReportsAFollowedLinkAndFollowsItsHolder
  WebViewStillTest.UnderTheHalfOpenMenuAndUnderAPanelTheScreenShowsThePage
  ProfileScreen.OpenedBeforeAFailedAnswerItShowsTheNoticeWhenTheAnswerFails
  ProfileScreen.OpenedBeforeTheProfileItFillsItselfInWhenItArrives
  RuntimeDriver.RestsOnceAMomentAfterTheLastDrawnFrame
  AudioPlayerTest.AStalledPreviewKeepsItsCallerWaitingUntilReleased
  AppProcessTest.TwoHomesEachGetTheirOwnNotificationFromASecondLaunch
  PreviewPlayerTest.AfterAReturnByTheBackKeyThePlayerWorksAgain
  PreviewPlayerTest.APreviewPlaysWithProgressAndTimes)
foreach(test ${vq_longest})
  set_tests_properties(${test} ptBR.${test} PROPERTIES COST 20)
endforeach()
# The tour of each device, the longest of all. Their names hold spaces, which ctest's own
# cost file cannot keep: without these they would start last on every run.
foreach(device iphone iphone-plus ipad android kindle winphone html5)
  string(REPLACE "-" "_" param ${device})
  set(test "Devices/ScreenTour.EveryScreenRendersOnTheDevice/${param}  # GetParam() = \"${device}\"")
  set_tests_properties(${test} ptBR.${test} PROPERTIES COST 30)
endforeach()
