// Identifiers inside a job: numbering for job n, renumbering, and removing the number.
#pragma once

#include <QString>

#include <libxml/tree.h>

namespace qkw {

// "B1_NazwaZadania" of job 2 is "B1_2_NazwaZadania"; identifiers that do not begin with
// "B", or have a single "_"-component, stay as they are.
QString NumberIdForJob(const QString &id, int jobNumber);

// The job number (second component) of a numbered "B" identifier replaced by `jobNumber`.
QString RenumberId(const QString &id, int jobNumber);

// The second "_"-component removed: "BZ4_12_Grid" gives "BZ4_Grid".
QString RemoveJobNumber(const QString &id);

// Numbers the `id` of `root` and of every element below it for job `jobNumber`.
void NumberSubtreeForJob(xmlNode *root, int jobNumber);
// Renumbers the `id` of `root` and of every element below it to job `jobNumber`.
void RenumberSubtree(xmlNode *root, int jobNumber);

} // namespace qkw
