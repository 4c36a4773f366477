#include "pos/CxGeralNotaPaulistaRegras.h"

#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

bool DocumentoConsumidorValido(const QString& Documento) {
  const QString n = SoNumeros(Documento);
  // An empty field is no number; typed text without a digit ("abc") is not one
  // either, and is refused rather than kept and printed as the consumer's.
  if (n.isEmpty()) return Documento.trimmed().isEmpty();
  if (n.size() == 11) return ValidaCpf(Documento);
  if (n.size() == 14) return ValidaCnpj(Documento);
  return false;
}

RecusaNotaPaulista ConfereConsumidor(const QString& Apelido, const QString& Documento, const QString& Nome) {
  RecusaNotaPaulista r;
  if (!DocumentoConsumidorValido(Documento)) {
    r.Texto = Apelido + QStringLiteral(", o número do documento digitado não é válido. Verifique !!!");
    r.Campo = CampoNotaPaulista::Cpf;
  } else if (!Documento.trimmed().isEmpty() && Nome.trimmed().isEmpty()) {
    r.Texto = Apelido + QStringLiteral(", defina tambem o nome do cliente. Verifique !!!");
    r.Campo = CampoNotaPaulista::Nome;
  }
  return r;
}

namespace {
QString cabecalho(const SessaoCaixa& S) { return S.TabelaMaquina(QStringLiteral("cfbalcao")); }
}  // namespace

ConsumidorVenda AbreConsumidor(const SessaoCaixa& Sessao, const QString& Argumento) {
  if (Argumento != u"cpf") {
    TZQuery u(Sessao.Local);
    u.SQL.SetText(QStringLiteral("update ") + cabecalho(Sessao) + QStringLiteral(" set cliente=:cliente,cpf=''"));
    u.ParamByName(QStringLiteral("cliente"))->SetAsString(Argumento);
    u.ExecSQL();
  }
  const recibo::Registro r(Sessao.Local, QStringLiteral("select cliente,cpf,endereco,recno from ") + cabecalho(Sessao) +
                                             QStringLiteral(" limit 0,1"));
  // The till's default client stands for no customer: the consumer's name is
  // typed, never offered as the default client's.
  const QString cliente = r[QStringLiteral("cliente")];
  const bool semCliente =
      ClienteSemIdentificacao(Sessao.Local, Sessao.TabelaMaquina(QStringLiteral("configgrl")), cliente);
  return {r[QStringLiteral("cpf")], semCliente ? QString() : cliente, r[QStringLiteral("endereco")]};
}

void GravaConsumidor(const SessaoCaixa& Sessao, const ConsumidorVenda& c) {
  TZQuery u(Sessao.Local);
  // A consumer given no name leaves the sale's client as it was.
  u.SQL.SetText(QStringLiteral("update ") + cabecalho(Sessao) +
                (c.Nome.trimmed().isEmpty() ? QStringLiteral(" set cpf=:cpf,endereco=:endereco")
                                            : QStringLiteral(" set cliente=:cliente,cpf=:cpf,endereco=:endereco")));
  if (!c.Nome.trimmed().isEmpty()) u.ParamByName(QStringLiteral("cliente"))->SetAsString(c.Nome);
  u.ParamByName(QStringLiteral("cpf"))->SetAsString(c.Cpf);
  u.ParamByName(QStringLiteral("endereco"))->SetAsString(c.Endereco);
  u.ExecSQL();
}

void AplicaConsumidor(TVendaEmCurso& Venda, const ConsumidorVenda& c) {
  Venda.CpfConsumidor = c.Cpf;
  if (!c.Nome.isEmpty()) Venda.Cliente = c.Nome;
}
