#pragma once
// The rules of the consumer identification window (TCaixaGeralNotaPaulista,
// pos/gui/CxGeralNotaPaulista.h): the CPF or CNPJ check, the name it needs, and
// the header work row's client, number and address.
#include <QString>

#include "app/core/FrmVariaveis_Venda.h"

struct SessaoCaixa;

// Whether the typed number is acceptable: blank, an 11-digit CPF or a 14-digit
// CNPJ with right check digits ("ISENTO" counts by its length as typed).
bool DocumentoConsumidorValido(const QString& Documento);

enum class CampoNotaPaulista { Nenhum, Cpf, Nome };
struct RecusaNotaPaulista {
  QString Texto;
  CampoNotaPaulista Campo = CampoNotaPaulista::Nenhum;
};
// The check of a save: the number, then the name a number needs; the refusal
// is told to the user Apelido.
RecusaNotaPaulista ConfereConsumidor(const QString& Apelido, const QString& Documento, const QString& Nome);

struct ConsumidorVenda {
  QString Cpf, Nome, Endereco;
};
// Opening for a client (not "cpf"): the session's header row gets that client
// and no number. Returns what the header row holds afterwards.
ConsumidorVenda AbreConsumidor(const SessaoCaixa& Sessao, const QString& Argumento);
// Stores the consumer in the session's header row.
void GravaConsumidor(const SessaoCaixa& Sessao, const ConsumidorVenda& c);
// The consumer saved becomes the sale's: its CPF, and its name (when typed) the
// sale's client.
void AplicaConsumidor(TVendaEmCurso& Venda, const ConsumidorVenda& c);
