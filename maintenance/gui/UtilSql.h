#pragma once
// The SQL console (TFormSql): a supervisor types one statement on the page of the
// database it is meant for (shared, local or temporary) and runs it with
// Ctrl+Enter or "Executar"; each run adds a coloured line to the history. Not
// modal, stays on top, frees itself when closed. Each page runs on a link of
// its own to its database, opened with the program's session settings under
// the console's own login (rights on the shop's databases only), so what a
// statement changes in its session ends with the console.
#include <memory>

#include "maintenance/UtilSqlRegras.h"
#include "maintenance/gui/ui_UtilSql.h"
#include "platform/KvBancoConexao.h"
#include "platform/gui/KvForm.h"

class QPlainTextEdit;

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
  // The console's own link to the page's database (made on first use).
  TZConnection* Conexao(kv::consolesql::PaginaSql Pagina);

private:
  void Executa(kv::consolesql::PaginaSql Pagina, const QString& Sql);
  void EditorKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  std::unique_ptr<TZConnection> conexoes_[3];
};

// The utilities menu's "Executa comandos sql": the open console brought to the
// front, else a new one shown; refused without the right "systemsql".
void AbreConsoleSql();
