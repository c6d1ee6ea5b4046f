/*
 * Loads the content once, then passes it with one shared Report through each rule, so load
 * problems come first and violations follow in call order.
 */
#include "content_checker.h"

#include "content.h"
#include "rules.h"

namespace content_check {

std::vector<std::string> CheckContent(const std::string& assetsFolder) {
  Report report;
  const Content content(assetsFolder, report);
  CheckLocalSubclassNames(content, report);
  CheckLevels(content, report);
  CheckCharacters(content, report);
  CheckTriggers(content, report);
  CheckPatrols(content, report);
  CheckStageGuns(content, report);
  CheckValues(content, report);
  return report.Lines();
}

}  // namespace content_check
