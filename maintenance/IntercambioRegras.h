#pragma once
// The exchange between a head office and its branches without the window: the
// packages each side builds, and what each side does with the package it takes.
//
// A package is a zip of table data files "ftp<table>.tsv" (the program's table
// data format): data, never SQL. The sender copies its tables on the server into a
// work database of its own ("create table ... like" and an insert-select), trims
// the copies by company and period, writes them out and zips them. The receiver
// checks the package's member names, creates the copies "like" its own tables in
// a work database of its own, loads the files by column name and moves the rows
// into the shared database with insert-selects.
//
// Work databases are named per run with the workstation's number, so runs of two
// workstations on one server never meet; a run drops its own database, and clears
// only its own workstation's leftovers.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "platform/KvAbort.h"

class TZConnection;

namespace kv::intercambio {

struct Periodo {
  QDate Inicio;
  QDate Fim;
};

// The company name as the exchange names its package: the first 8 characters,
// capital first letters (PrimeiraMaiuscula), trimmed.
QString EmpresaIntercambio(const QString& Empresa);
// The company whose rows a package carries: the whole name, capital first
// letters, trimmed (rows are compared with the whole name, so a branch named
// beyond 8 characters still sends and receives its rows).
QString EmpresaDasLinhas(const QString& Empresa);
// The package's file name on the FTP server (and in the local folders):
// EmpresaIntercambio + ".zip".
QString NomePacote(const QString& Empresa);

// "ftp" + the workstation's number (three digits) + "_" + six random digits.
QString NomeBancoTrabalho(int Estacao);
// The exchange's number of a workstation from its machine number (two letters
// or digits): one of its own for each, 0 to 935 for "a0" to "zz", 936 to 1295
// for "00" to "9z".
int EstacaoIntercambio(const QString& Numero);
// Drops the work databases this workstation's earlier runs left behind.
void LimpaBancosDaEstacao(TZConnection& Rede, int Estacao);
// The work folders of this workstation's packages (in the temporary folder).
QString PrefixoPastaPacote(int Estacao);
// What a run killed half-way leaves: this workstation's work databases and
// its packages' work folders. Run at start-up.
void LimpaSobrasDaEstacao(TZConnection& Rede, int Estacao);

// The ten choices of the head office's sending, in the order of the list.
QStringList ItensMatriz();
// The label of each choice in the log entry ("[Estoque]").
QString RotuloItemMatriz(const QString& Item);

struct Pacote {
  QString Zip;            // the package built ("" when the run was given up)
  QStringList Membros;    // its members, in order
  QStringList Arquivos;   // the labels of the head office's choices, in the log order
};

// Asked when the chosen documents of the period are none: true sends the copies
// empty, false gives the run up.
using PerguntaVazio = std::function<bool()>;
// Told each step of a sending as it starts ("1/7 - Preparando Vendas ...").
using AlertaPasso = std::function<void(const QString& Texto)>;

// The branch's package: its company's movement of the period (sales and their
// items, financial entries, customers, till closings, cash movements, danfe,
// service orders and their items, and this month's log) in
// Pasta/NomePacote(Empresa). Raises EKvErro or EDatabaseError; the work database
// is dropped in every case.
Pacote MontaPacoteFilial(TZConnection& Rede, int Estacao, const QString& Empresa, const Periodo& P,
                         const QDate& Hoje, const QString& Pasta, const PerguntaVazio& Vazio = {},
                         const AlertaPasso& Alerta = {});

// The head office's package of the chosen items (ItensMatriz) in
// Pasta/NomePacote(Empresa).
Pacote MontaPacoteMatriz(TZConnection& Rede, int Estacao, const QString& Empresa, const QStringList& Itens,
                         const Periodo& P, const QString& Pasta, const PerguntaVazio& Vazio = {},
                         const AlertaPasso& Alerta = {});

// The members a package may hold: "ftp" + one of the exchanged tables, or the
// log copy "ftplgMMYYYY", + ".tsv". Anything else marks the package damaged.
bool MembroPermitido(const QString& Membro);

// Raised when a package cannot be read, holds an unexpected member or none.
class EPacoteDanificado : public EKvErro {
public:
  using EKvErro::EKvErro;
};

// Recounts the balances of the products Codigos of company Empresa from all
// their movements (one call per company a package touched); false when they
// were not all recounted (another recount held the lock, a statement failed).
using Recontagem = std::function<bool(const QStringList& Codigos, const QString& Empresa)>;

struct Incorporacao {
  QStringList Passos;     // the steps that moved rows ("Caixa", "Financeiro", ...)
  QStringList Vazios;     // the steps whose copy held no row of the branch
  QStringList Recontados; // "empresa/codigo" of the products recounted
  // Notices for the user, told after the branch's transaction: a column of the
  // package left out ("AVISO"), the danfe copy empty ("AVISO") or missing
  // ("ERRO"), as (text, kind).
  QList<std::pair<QString, QString>> Avisos;
};

// What a receiving tells as it goes: each step's alert, and the activity log's
// entries of operation "Capturar Internet" (without Registra, GravaLog). A
// branch's step entries are written once its transaction has committed, so a
// branch given up leaves only its failure entry.
struct AcompanhaIntercambio {
  std::function<void(const QString& Texto)> Alerta;
  std::function<void(const QString& Detalhe)> Registra;
  // Just before the recount of each company's products (the rows committed).
  std::function<void(const QString& Empresa)> Recontando;
};

// The head office takes branch Filial's package of the period (a column of it that
// the tables here do not have is left out, told in Avisos and in the log): every
// step in one transaction of the shared database (a failure leaves that branch's
// tables as they were), then the recount of the products its sales and service orders
// touched. Those products are marked as to be recounted in the same transaction
// and unmarked once each company's recount is done, so that a recount the
// program did not finish, or could not do then, is done at the next start
// (ConcluiRecontagensPendentes); the latter is told in Avisos.
// Raises EPacoteDanificado before anything changes for a damaged package.
Incorporacao IncorporaFilial(TZConnection& Rede, int Estacao, const QString& Filial, const Periodo& P,
                             const QDate& Hoje, const QString& Zip, const Recontagem& Reconta = {},
                             const AcompanhaIntercambio& Acompanha = {});

// Finishes the recounts an incorporation or a capture left pending (the program
// ended after its rows were committed and before its recount ended, or the
// recount could not be done then), one call of Reconta per company; a company Reconta did not
// recount stays marked for the next start. Returns, for the user, one notice per
// company: recounted now, or left for the next start. When some are marked and
// EmAndamento answers true (a stock count runs elsewhere: the incorporating
// workstation's own recount), they are left marked, and each company's notice
// says that its recount is pending and its products' balances are not yet right.
QStringList ConcluiRecontagensPendentes(TZConnection& Rede, const Recontagem& Reconta,
                                        const std::function<bool()>& EmAndamento = {});

// The table of the products whose balances a committed incorporation or capture
// still has to recount (recontagempendente: empresa, codigo, and the branch whose
// package marked them, empty for a capture), made when missing; called outside
// any transaction, since its creation would end one.
void CriaRecontagemPendente(TZConnection& Rede);
// A company's products recounted: their history balance set as the whole recount
// sets it (the history's balance of the product), and their marks go.
void DesmarcaRecontagem(TZConnection& Rede, const QString& Empresa, const QStringList& Codigos);

// The branch takes its head office's package: registers replaced (each in its
// own transaction), then the financial entries, purchases and internal movements
// of its own company Empresa. Returns the labels of what it took, in order;
// Avisos, when given, receives for the user the columns of the package that the
// tables here do not have (a head office on a newer version of the program),
// which were left out.
QStringList RecebePacoteMatriz(TZConnection& Rede, int Estacao, const QString& Empresa, const QString& Zip,
                               QStringList* Avisos = nullptr);

}  // namespace kv::intercambio

namespace kv::intercambio {

// ---- The operations of the window, with the transfer and the messages passed in.

// Whether the five settings of the exchange are all given.
bool ConfiguracaoCompleta(const QString& Endereco, const QString& Senha, const QString& Usuario,
                          const QString& Filial, const QString& Matriz);
extern const char* const kFaltaConfiguracao;

// Moves one file: (local folder, file name) -> whether it was done.
using Transferencia = std::function<bool(const QString& Pasta, const QString& Arquivo)>;
// Tells the user something (title, text, kind: "ERRO" red, "OK" green, "AVISO" yellow).
using Aviso = std::function<void(const QString& Texto, const QString& Tipo)>;

// The head office's receiving of the chosen branches, in the order of their
// names: each one's package fetched into PastaRecebido and incorporated; a
// package missing or damaged, or an incorporation that fails, is told and that
// branch dropped, the next one handled. Returns the branches incorporated.
QStringList RecebeFiliais(TZConnection& Rede, int Estacao, QStringList Filiais,
                          const Periodo& P, const QDate& Hoje, const QString& PastaRecebido,
                          const Transferencia& Baixa, const Aviso& Avisa, const Recontagem& Reconta = {},
                          const AcompanhaIntercambio& Acompanha = {});

// After a branch's successful receiving: the stock balances of the branch's own
// company (Empresa, its "filialftp"), whose rows came from the head office, set
// to 0 (the till utilities' option "zerarestoque").
void ZeraSaldosEstoque(TZConnection& Rede, const QString& Empresa);

}  // namespace kv::intercambio
