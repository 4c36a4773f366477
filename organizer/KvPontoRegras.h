#pragma once
// The time clock's rules, without widgets: who may punch where and with which
// password, the day row a punch lands on and the punch itself, the sheet's period
// checks, and the figures of a sheet (each day's planned, worked and balance
// minutes, the per-day figures and the totals with their credit or debit).
#include <QDate>
#include <QMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

// The occurrence type an adjustment names, gone from its table when the save
// is written: the day itself is still there and the adjustment stays to fix.
class EOcorrenciaPontoExcluida : public ERecusaLancamento {
public:
  using ERecusaLancamento::ERecusaLancamento;
};

// One day row of table ponto. Times are "hh:mm" or blank; a shift planned 00:00 to
// 00:00 is blank (how older rows stored a day without hours), while a shift that
// starts or ends at midnight keeps its 00:00.
// Index 0 is shift one, 1 shift two.
struct DiaPonto {
  int Recno = 0;
  QDate Data;
  std::array<QString, 2> Entrada, Saida;                  // real punches
  std::array<QString, 2> EntradaPrevista, SaidaPrevista;  // planned times
  std::array<QString, 2> CorrecaoEntrada, CorrecaoSaida;  // adjusted times
  QString Motivo, Ocorrencia;
};

// The employee's rows from Inicio to Fim, by date.
QList<DiaPonto> DiasPonto(TZConnection* Rede, const QString& Usuario, QDate Inicio, QDate Fim);

// ---------------------------------------------------------------------------
// Registering a punch
// ---------------------------------------------------------------------------

// True when the workstation may register punches: the list of identities is empty,
// or this workstation's identity occurs in it.
bool MicroRegistraPonto(const QStringList& ListaSerial, const QString& Identidade);
// The identities of the workstations that register punches (configgeral's
// PontoSerial, one a line; none when it is empty), given by the program each time
// it loads the settings.
void DefineMicrosDoPonto(QStringList Seriais);
const QStringList& MicrosDoPonto();

// The typed password against the employee's: equal to senha when both are filled
// (a blank stored senha never matches), or accepted by the password verifier
// against direitosenha. A blank typed password never matches.
bool SenhaPontoConfere(const QString& Digitada, const QString& Senha, const QString& DireitoSenha);

enum class BatidaPonto { Nenhuma, EntradaTurnoUm, SaidaTurnoUm, EntradaTurnoDois, SaidaTurnoDois };
// The column of ponto a punch writes.
QString ColunaBatida(BatidaPonto Batida);
// The next punch due on the row: the first real time still blank whose planned time is filled.
BatidaPonto ProximaBatida(const DiaPonto& Dia);

// A punch prepared for an employee: the row and field it stamps with the server's
// time, or the message that stops it.
struct PreparoBatida {
  DiaPonto Dia;
  BatidaPonto Batida = BatidaPonto::Nenhuma;
  QString Hora;      // hh:mm of the server's clock
  QString DataHora;  // dd/mm/yyyy hh:mm of the server's clock, the minute shown
  QString Mensagem;  // filled when nothing can be punched
};
// Picks the day row (yesterday's while a night shift of it is open; else today's,
// creating the rows of Inicio to Fim when today's is missing or has no planned
// times) and the punch due on it, at the server's time.
PreparoBatida PreparaBatida(TZConnection* Rede, const QString& Usuario, QDate Inicio, QDate Fim);
// Stamps the prepared punch only where its field is still blank and only in the
// minute it was shown: a confirmation given later would stamp a time already gone.
// OutraEstacao when another punch stamped it first, HoraMudou when the server's
// clock has left that minute; nothing is written then (the punch is prepared again).
enum class BatidaGravada { Gravada, OutraEstacao, HoraMudou };
BatidaGravada GravaBatida(TZConnection* Rede, const PreparoBatida& Preparo);

// ---------------------------------------------------------------------------
// The sheet
// ---------------------------------------------------------------------------

// The refusal of a sheet's employee and period, empty when it can be built.
QString ChecaFolhaPonto(const QString& Nome, QDate Inicio, QDate Fim);

// Minutes from entry to exit (across midnight when the exit is earlier); -1 when
// either is blank.
int DuracaoTurnoPonto(const QString& Entrada, const QString& Saida);

// The calculated columns of one row of the real-frequency grid.
struct CalculoDiaPonto {
  QString Dia, Previsto, Realizado, Descartado, Saldo;
  int MinutosPrevistos = 0, MinutosRealizados = 0;
  bool AteHoje = false;  // the row is not after today: it feeds the per-day figures
};
CalculoDiaPonto CalculaDiaPonto(const DiaPonto& Dia, QDate Hoje);

// The per-day figures, kept by date: a sheet may run over two months (01/11 to
// 01/12), whose days of one number each keep their own minutes.
struct FigurasPonto {
  QMap<QDate, int> Previsto, Realizado, Fora;
  void Limpa() { *this = FigurasPonto(); }
  // A calculated row up to today: its planned total, and its worked total when not 0.
  void Acumula(const DiaPonto& Dia, const CalculoDiaPonto& Calculo);
};

// The totals panel; every label starts with a blank as shown.
struct TotaisPonto {
  QString Previsto, Realizado, ForaHorario, Credito, Debito;
  int MinutosPrevistos = 0, MinutosRealizados = 0;
};
// The figures of the sheet's days up to today (the days after it have none).
TotaisPonto TotalizaPonto(const FigurasPonto& Figuras, QDate Hoje);

// A sheet built for an employee and period ("Montar"): the refusal, or the rows
// with their calculated columns, the per-day figures, the totals and the count of
// adjusted days ("Ajustes" and its percentage).
struct FolhaPonto {
  QString Recusa;
  QList<DiaPonto> Dias;
  QList<DiaPonto> Lidos;  // the rows as read (or last saved here): what a save compares with
  QList<CalculoDiaPonto> Calculos;
  FigurasPonto Figuras;
  TotaisPonto Totais;
  QString Ajustes = QStringLiteral("0"), PercentualAjustes = QStringLiteral("0%");
};
// Checks the period, makes the missing day rows from the weekly schedule, reads the
// rows and computes them against the server's date.
FolhaPonto MontaFolhaPonto(TZConnection* Rede, const QString& Nome, QDate Inicio, QDate Fim);

// True when a typed planned or adjusted time ("hh:mm") is blank or a valid time.
bool HoraPontoValida(const QString& Hora);

// The refusal of a planned-time save ("Horário não pode ficar em Branco !!!"):
// Coluna names the planned exit left blank; empty when it can be saved.
struct RecusaPonto {
  QString Texto;
  QString Coluna;
  bool Pergunta = false;  // a question: the save goes on only on "SIM"
};
RecusaPonto ChecaPrevistoPonto(const DiaPonto& Dia);
// The checks of an adjustment before it is saved, in order: the occurrence type
// (blank or not in pontooco), its detail, then the question when no adjusted time
// is filled. Apelido is the logged user's nickname the messages begin with.
RecusaPonto ChecaAjustePonto(TZConnection* Rede, const DiaPonto& Dia, const QString& Apelido);
// Saves the row's adjusted times and occurrence that the user changed since the
// sheet read it (Lido), against the row read again under lock: what another
// workstation stored meanwhile in the others stays, a column both changed keeps
// this user's value and the notice names the three values. The author is
// written with them, and it is logged. Nothing changed: nothing written. An
// occurrence type the save writes is read again under a shared lock: one
// another workstation deleted from pontooco since the check throws
// EOcorrenciaPontoExcluida, nothing written; a day deleted meanwhile throws
// ERecusaLancamento.
void GravaAjustePonto(TZConnection* Rede, const DiaPonto& Lido, const DiaPonto& Dia, const QString& Apelido);

// The printed sheet's work table, one row per day of the period with the adjusted
// times over the real ones and the day's figures: trab and devida (worked and
// planned minutes, days up to today), saldo, and the texts printed for them.
struct LinhaImpressaoPonto {
  QDate Data;
  std::array<QString, 2> Entrada, Saida, EntradaPrevista, SaidaPrevista;
  int Trab = 0, Devida = 0, Saldo = 0;
  QString ImpTrab, ImpDescartado, ImpSaldo, Ocorrencia;
};
struct ImpressaoPonto {
  QList<LinhaImpressaoPonto> Linhas;
  QString Ajustes = QStringLiteral("0"), PercentualAjustes = QStringLiteral("0%");
};
// Fills a work table of a name unique to this run from ponto, hands its name to
// Imprime (when given) to print from it, and drops it in every case. Figuras gives
// each day's printed worked time.
ImpressaoPonto PreparaImpressaoPonto(TZConnection* Rede, const QString& Nome, QDate Inicio, QDate Fim,
                                     const FigurasPonto& Figuras,
                                     const std::function<void(const QString& Tabela)>& Imprime = {});

// ---------------------------------------------------------------------------
// The window's lists and period
// ---------------------------------------------------------------------------

// The nicknames of the employees who use the time clock and are not dismissed
// (no dismissal date, or one before 1867-10-01), sorted, each once.
QStringList FuncionariosPonto(TZConnection* Rede);

// What the registration page reads of the chosen employee.
struct FuncionarioPonto {
  QString Senha, DireitoSenha;
  QByteArray Foto;
};
FuncionarioPonto LeFuncionarioPonto(TZConnection* Rede, const QString& Apelido);

// The period a window opens on: the month of the server's date.
struct PeriodoPonto {
  QString MesAno;  // "mm/yyyy"
  QDate Inicio, Fim;
};
PeriodoPonto PeriodoDoMes(QDate Hoje);

// Saves the row's planned times (the real-frequency grid, with the right to change
// them) that the user changed since Lido, as GravaAjustePonto does; a conflict
// is told to Apelido.
void GravaPrevistoPonto(TZConnection* Rede, const DiaPonto& Lido, const DiaPonto& Dia, const QString& Apelido);

// The colours of a cell of the real-frequency grid (0xRRGGBB), whose columns are
// "Dia", "Data", the four real times, the four planned times, "Prev.", "Real",
// "Fora hor" and "Saldo"; Linha counts from 0.
struct CorPonto {
  unsigned Fundo = 0xFFFFFF, Fonte = 0x000000;
};
CorPonto CorCelulaPonto(int Linha, int Coluna, bool SomenteLeitura, const CalculoDiaPonto& Calculo, QDate Data);

// Who saved the row's adjustment (usuarioocorrencia).
QString UsuarioOcorrenciaPonto(TZConnection* Rede, int Recno);

// The printed sheet's columns, in order, over the rows of SelecaoImpressaoPonto.
struct ColunaImpressaoPonto {
  QString Titulo, Campo;
  int Largura = 50;
  bool Previsto = false, Centro = false, Cresce = false;
};
const QList<ColunaImpressaoPonto>& ColunasImpressaoPonto();
// The work table's rows by date, with the dates "dd/mm/yy" and the times "hh:mm".
QString SelecaoImpressaoPonto(const QString& Tabela);
