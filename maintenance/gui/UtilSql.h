#pragma once
// The SQL console (TFormSql): a supervisor types one statement on the page of the
// database it is meant for (shared, local or temporary) and runs it with
// Ctrl+Enter or "Executar"; each run adds a coloured line to the history. Not
// modal, stays on top, frees itself when closed.
#include "maintenance/UtilSqlRegras.h"
#include "maintenance/gui/ui_UtilSql.h"
#include "platform/gui/KvForm.h"

class QPlainTextEdit;
class TZConnection;

class TFormSql : public TForm, public Ui::TFormSql {
  Q_OBJECT
public:
  explicit TFormSql(QWidget* owner = nullptr);

  void FormShow(QObject* Sender);
  void ComandoSqlClick(QObject* Sender);
  void SaidaClick(QObject* Sender);

  // The page on top and its editor and connection.
  kv::consolesql::PaginaSql PaginaAtual() const;
  QPlainTextEdit* Editor(kv::consolesql::PaginaSql Pagina) const;

private:
  void Executa(kv::consolesql::PaginaSql Pagina, const QString& Sql);
  void EditorKeyDown(QObject* Sender, int& Key, TShiftState Shift);
};

// The utilities menu's "Executa comandos sql": the open console brought to the
// front, else a new one shown; refused without the right "systemsql".
void AbreConsoleSql();
