#pragma once
// The capture of one company's data from another installation, without the
// window: the other installation's zip backup ("<table>.zip" holding the table
// data file "<table>.tsv") lies in internet/local under the program folder; each
// ticked item loads its tables into the capture database on the shared
// database's server, created "like" the shared tables and filled by column name
// (data, never SQL), then replaces the company's rows of the shared database with
// the captured ones, under new keys.
//
// One workstation captures at a time: the run holds the server's named lock of
// the capture database. Each item runs in one transaction: a failing item leaves
// the shared tables as they were and keeps its archives for another run. Every
// step is written to the activity log; the captured tables are dropped at the
// end and the archives of each item processed are deleted.
//
// The movement items mark, in their transaction, the products whose balances
// they change (those of the documents they replace and of the documents they
// bring) as to be recounted, and unmark them once their recount is done: a
// recount the run did not finish, or could not do then, is done at the next
// start (kv::intercambio::ConcluiRecontagensPendentes).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/KvAbort.h"

class TZConnection;

namespace kv::capturahd {

// The twelve items of the page's list, in its (alphabetical) order.
QStringList ItensCaptura();
// The activity log table of the month of a date: "lg" + mm + yyyy.
QString TabelaLogDoMes(const QDate& Data);
// The archives an item needs, in the order they are looked for.
QStringList ArquivosDoItem(const QString& Item, const QDate& Inicio);
// The path of Arquivo in Pasta found without regard to case ("" when missing).
QString AchaArquivo(const QString& Pasta, const QString& Arquivo);
// The folder of the archives under the program folder.
QString PastaArquivos(const QString& PastaPrograma);

// The ticks revised: an item whose archives are missing is unticked with its
// notice; the two movement items, or "Cadastro de Estoque" with "Produtos com
// Alterações Cadastrais", are refused together.
struct Revisao {
  QStringList Marcados;
  QStringList Avisos;  // in the order they are shown (title "Atenção", kind "OK")
};
Revisao RevisaMarcas(const QStringList& Marcados, const QString& PastaPrograma, const QDate& Inicio);

struct PedidoCaptura {
  QString Empresa;       // the company's Descricao, compared with each row's empresa
  QDate Inicio, Fim;
  QStringList Itens;     // the ticked items (any order)
  QString PastaLocal;    // where the archives lie
  QString Banco = QStringLiteral("captura");  // the capture database
};

struct AcompanhaCaptura {
  // The progress text ("" hides it).
  std::function<void(const QString& Texto)> Alerta;
  // An item's empty notice (title "Atenção", kind "ERRO").
  std::function<void(const QString& Texto)> Vazio;
  // A failed item's notice: the shared tables were left as they were.
  std::function<void(const QString& Texto)> Falha;
  // The balances of the company's products the item changed recounted (service
  // orders, purchases); false when they were not all recounted.
  std::function<bool(const QStringList& Codigos, const QString& Empresa)> Reconta;
  // The full stock recount after the movement item; false when it did not run
  // to its end.
  std::function<bool()> RecontaGeral;
  // The activity log's entry (GravaLog when not given).
  std::function<void(const QString& Operacao, const QString& Detalhe)> Registra;
};

struct ResultadoCaptura {
  QStringList Feitos;      // items that replaced rows, in processing order
  QStringList Vazios;      // items whose archives held no row of the company
  QStringList Falhas;      // "item: reason"
  QStringList Recontados;  // codes of the products recounted after their item
  // Recounts left for the next start (the rows were written), for the user.
  QStringList Pendentes;
  // The columns of the other installation's tables that the tables here do not
  // have (a newer version of the program), left out, for the user.
  QStringList Avisos;
  bool Ok() const { return Falhas.isEmpty(); }
};

// Raised when another workstation is capturing.
class ECapturaOcupada : public EKvErro {
public:
  using EKvErro::EKvErro;
};
extern const char* const kCapturaOcupada;

// Runs the capture of the ticked items in the fixed order of processing. An item
// whose archives are not all present is skipped without a notice.
ResultadoCaptura CapturaEmpresa(TZConnection& Rede, const PedidoCaptura& Pedido, const AcompanhaCaptura& Acompanha = {});

}  // namespace kv::capturahd
