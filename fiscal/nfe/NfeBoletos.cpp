#include "fiscal/nfe/NfeBoletos.h"

#include <QFile>

#include "db/UntFuncoesSql.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"

namespace nfetela {

BoletosDaNota GeraBoletosDaNota(const SessaoFinanceiro& S) {
  BoletosDaNota r;
  const QString pdf = CaminhoSistema(S.PastaPrograma + QStringLiteral("/boletorel.pdf"));
  QFile::remove(pdf);
  TZQuery m(S.Tmp);
  if (!AbreConsulta(&m, S.Tmp, QStringLiteral("select count(*) from ") + S.TabelaMaquina(QStringLiteral("marca"))) ||
      m.Fields(0)->AsInteger() == 0)
    return r;
  ExecutaSql(QStringLiteral("delete from ") + S.TabelaMaquina(QStringLiteral("tempboleto")), S.Tmp);
  boletobancario::PedidoBoletos p;
  p.SalvarPdf = true;
  p.ArquivoPdf = pdf;
  try {
    const boletobancario::ResultadoBoletos g = boletobancario::GeraBoletoKv(S, p);
    if (g.Boletos > 0 && QFile::exists(pdf)) r.Arquivo = pdf;
    else r.Aviso = g.Mensagem;
  } catch (const EKvErro& e) {
    QFile::remove(pdf);
    r.Aviso = e.mensagem();
  }
  return r;
}

BoletosDaNota GeraBoletosDaNota() { return GeraBoletosDaNota(SessaoFinanceiroDoPrograma(SessaoDoPrograma())); }

}  // namespace nfetela
