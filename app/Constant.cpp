#include "Constant.h"

QString Constant::baseUrl;
QString Constant::baseUrl2;
QString Constant::mediaBaseUrl;
QString Constant::deviceIp;
QString Constant::deviceName;
QMap<QString, QString> Constant::links;

std::optional<int> Constant::studentId;
QString Constant::apiToken;
QString Constant::userEmail;
QString Constant::firstName;
QString Constant::lastName;
QString Constant::mobile;
QString Constant::examName;
std::optional<int> Constant::examId;
int Constant::examCategoryId = 1;
QString Constant::platformName = QStringLiteral("Windows");
QString Constant::deviceId;
QString Constant::deviceToken;
QString Constant::appVersion;
QString Constant::buildNumber;
double Constant::screenWidth = 0;
bool Constant::startupChecksPending = false;

int Constant::testTypeCode = 0;
QString Constant::currentTestTitle;
bool Constant::dateAccessible = false;
int Constant::myPrepType = 1;
int Constant::courseListMode = 1;

bool Constant::isDesktop()
{
    return platformName == QLatin1String("Windows") || platformName == QLatin1String("MacOS") || screenWidth > 1000;
}

QString Constant::idText(const std::optional<int>& id)
{
    return QString::number(id.value_or(0));
}
