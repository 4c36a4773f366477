#pragma once
// The financial prints: the deposit commitment ("Compromisso de Deposito", the
// built-in template "compromissodeposito.fr3" over the pool datasets Zq01..Zq04)
// and the collection letters (TPrintCobranca in the report preview).
#include <QString>

class TZConnection;
class TZQuery;

// Sql: the caller's receivables statement (its condition is used when nothing is
// marked); Origem "financeiro" (one customer only) or "movimento". The run's work
// table is dropped afterwards and the marks emptied.
void ImprimeCompromissoDeposito(const QString& Sql, const QString& Origem);
// Tipo "Carta1" .. "Carta5"; Sql: the collection screen's debts list (only the
// customer's rows print, compared without case); Remetente: the sender block.
void ImprimeCartaCobranca(const QString& Cliente, const QString& Tipo, const QString& Sql, bool Remetente);
// Registers the deposit commitment's template (done by the first print).
void RegistraModeloCompromissoDeposito();
// Opens on Z the company block of a template's pool: the logo, full name and the
// two sale lines of the company Empresa (logomarca, empresanomecompleto,
// vendadados, vendamensagem), or the settings' own when that gives no logo.
void AbreEmpresaDoModelo(TZQuery* Z, TZConnection* Rede, const QString& Empresa);
