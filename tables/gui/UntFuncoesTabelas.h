#pragma once
// Opening a lookup table by its name, and a stored document in its own screen.
//
// AbreTabelaPeloNome takes the name a field's label knows ("Grupo", "FormaPag", "cidade"),
// checks the right to see the table and opens the table's screen (the lookup-table
// screen with the table's opener, modally); the caller's control gets the focus
// back. Names of registers with screens of their own (customers, suppliers,
// prospects, dentists) open nothing until those screens install their openers.
#include <QString>
#include <functional>

class QWidget;
class TForm;

// Tabela in any case; Modo changes nothing; Direito the right key to see the table
// (empty: none asked); Controle takes the focus afterwards and is the focus
// control of the refusal (which then ends the caller's operation silently);
// Chave the record of a register, or the subject the organizer's subjects open on;
// Legenda is added to the title of the IBPT table.
void AbreTabelaPeloNome(const QString& Tabela, const QString& Modo = QString(), const QString& Direito = QString(),
                        QWidget* Controle = nullptr, const QString& Chave = QString(),
                        const QString& Legenda = QString());

// The screen of a register that AbreTabelaPeloNome opens by its name ("dentista",
// "fornec", "cliente", "clipot"), installed by the subsystem that owns it, given
// AbreTabelaPeloNome's Chave (the record to show or add; empty: the list); its own rights
// apply.
using AberturaRegistroTabela = std::function<void(const QString& Chave)>;
void DefineAberturaRegistroTabela(const QString& Tabela, AberturaRegistroTabela Abertura);

// Opens a document of a kind ("Financeiro", "Movimento", "Orçamento", "Ordem de
// Serviço" ...) by its record key. A record that is not found is told. A sale
// (venda) or a quotation or service order (os) opens in the movement documents
// screen on its number and record, when the program installed it. "Financeiro"
// opens the accounts screen on the entry of that record number, or, with a key
// that is no number, on the entries of that cost centre over the period Inicio
// to Fim (Periodo: "15", "36", "1356", "24", "2" or "4", the kinds it lists).
// "Projeto" shows the project-stage window modally with the caller hidden
// meanwhile; "Procedimento" the operational procedures, not modal.
void AbreDocumentoHistorico(const QString& Tipo, const QString& Chave, TForm* Chamador = nullptr,
                            const QString& Periodo = QString(), const QString& Inicio = QString(),
                            const QString& Fim = QString());

// The movement documents screen on a stored document (its number and record),
// installed by the program; none installed: nothing opens.
using AberturaDocumentoMovimento = std::function<void(const QString& Numero, const QString& Recno)>;
void DefineAberturaDocumentoMovimento(AberturaDocumentoMovimento Abertura);
// The debt collection screen on one receivable ("Cobrança"), installed by the
// collection menu.
using AberturaCobranca = std::function<void(const QString& Recno)>;
void DefineAberturaCobranca(AberturaCobranca Abertura);

// The organizer's windows of a kind, installed by the organizer: "Projeto" the
// project-stage window, "Procedimento" the operational procedures.
using AberturaDoChamador = std::function<void(TForm* Chamador)>;
void DefineAberturaProjeto(AberturaDoChamador Abertura);
void DefineAberturaProcedimento(AberturaDoChamador Abertura);

// The accounts screen as the finance screens install it: an entry by its record
// number (and its kind code), a cost centre's entries over a period.
struct AberturaFinanceiro {
  std::function<void(const QString& Recno, const QString& Tipo, TForm* Chamador)> Registro;
  std::function<void(const QString& Centro, const QString& Periodo, const QString& Inicio, const QString& Fim,
                     TForm* Chamador)>
      Centro;
};
void DefineAberturaFinanceiro(AberturaFinanceiro Abertura);

// Makes the F3 lookup's edit button open the lookup tables (start-up).
void InstalaTelasTabelas();
