#pragma once
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

namespace Ui {
class SQLForm;
}

namespace query {

// The Help menu: the HTML page "Html\query.htm" handed to the desktop, and the four
// rich-text help texts, each in a help window of its own (maximised, read-only, without
// owner, shown without waiting). The TkProf page's "Help" button shows the TkProf text.
// A page or text that cannot be found or opened goes to the window's error handler.
class HelpCommands : public QObject {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const std::exception &)>;
    HelpCommands(Ui::SQLForm &form, QWidget *window, ErrorHandler handleError);

    // A help text: the window's caption and the file, as the menu offers them.
    struct HelpText {
        QString caption;
        QString file;
    };
    static const HelpText ExplainPlanText;
    static const HelpText RuleOptimizerText;
    static const HelpText OptimizerHintsText;
    static const HelpText TkProfText;
    static const QString HelpPage;

public slots:
    void Contents1Click();
    void ExplainPlan1Click();
    void RuleOptimizer1Click();
    void OptimizerHints1Click();
    void Tkprof1Click();
    void fcShapeBtn1Click();

private:
    void show(const HelpText &text);

    QPointer<QWidget> m_window;
    ErrorHandler m_handleError;
};

} // namespace query
