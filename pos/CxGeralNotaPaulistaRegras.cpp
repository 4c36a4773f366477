#include "pos/CxGeralNotaPaulistaRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "pos/CxCaixaImpComum.h"

bool DocumentoConsumidorValido(const QString& Documento) {
  const QString n = SoNumeros(Documento);
  if (n.isEmpty()) return true;
  if (n.size() == 11) return ValidaCpf(Documento);
  if (n.size() == 14) return ValidaCnpj(Documento);
  return false;
}

RecusaNotaPaulista ConfereConsumidor(const QString& Documento, const QString& Nome) {
  RecusaNotaPaulista r;
  if (!DocumentoConsumidorValido(Documento)) {
    r.Texto = ApelidoLogado + QStringLiteral(", o número do documento digitado não é válido. Verifique !!!");
    r.Campo = CampoNotaPaulista::Cpf;
  } else if (!Documento.trimmed().isEmpty() && Nome.trimmed().isEmpty()) {
    r.Texto = ApelidoLogado + QStringLiteral(", defina tambem o nome do cliente. Verifique !!!");
    r.Campo = CampoNotaPaulista::Nome;
  }
  return r;
}

ConsumidorVenda AbreConsumidor(const QString& Argumento) {
  if (Argumento != u"cpf")
    ExecutaSqlLocal(QStringLiteral("update ") + TabelaBalcaoMaquina + QStringLiteral(" set cliente=") +
                    EntreAspas(Argumento) + QStringLiteral(",cpf=") + EntreAspas(QString()));
  const recibo::Registro r(recibo::Local(), QStringLiteral("select cliente,cpf,endereco,recno from ") +
                                                TabelaBalcaoMaquina + QStringLiteral(" limit 0,1"));
  return {r[QStringLiteral("cpf")], r[QStringLiteral("cliente")], r[QStringLiteral("endereco")]};
}

void GravaConsumidor(const ConsumidorVenda& c) {
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaBalcaoMaquina + QStringLiteral(" set cliente=") +
                  EntreAspas(c.Nome) + QStringLiteral(",cpf=") + EntreAspas(c.Cpf) + QStringLiteral(",endereco=") +
                  EntreAspas(c.Endereco));
}

void AplicaConsumidor(TVendaEmCurso& Venda, const ConsumidorVenda& c) {
  Venda.CpfConsumidor = c.Cpf;
  if (!c.Nome.isEmpty()) Venda.Cliente = c.Nome;
}
