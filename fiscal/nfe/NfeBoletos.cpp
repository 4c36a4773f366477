#include "fiscal/nfe/NfeBoletos.h"

#include <QFile>

#include "db/UntFuncoesSql.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"

namespace nfetela {

BoletosDaNota GeraBoletosDaNota(const SessaoFinanceiro& S, const QString& Numero, const QString& Empresa) {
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
  p.DocumentoDasMarcas = Numero;
  p.EmpresaDasMarcas = Empresa;
  try {
    // Only the marked open receivables of this note's movement: marks another
    // screen left (other customers' entries, payables, a whole listing) are no
    // slips of this note. None of its own marked: no slip goes, nothing to say.
    if (Numero.isEmpty() || boletobancario::PreencheTabelaDasMarcas(S, {}, Numero, Empresa) == 0) return r;
    const boletobancario::ResultadoBoletos g = boletobancario::GeraBoletoKv(S, p);
    if (g.Boletos > 0 && QFile::exists(pdf)) r.Arquivo = pdf;
    else r.Aviso = g.Mensagem;
  } catch (const EKvErro& e) {
    QFile::remove(pdf);
    r.Aviso = e.mensagem();
  }
  return r;
}

BoletosDaNota GeraBoletosDaNota(const QString& Numero, const QString& Empresa) {
  return GeraBoletosDaNota(SessaoFinanceiroDoPrograma(SessaoDoPrograma()), Numero, Empresa);
}

}  // namespace nfetela
