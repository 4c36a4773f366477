/*
 * Keeps the one global pool of queries that report templates read. AtivaModuloFastReport creates
 * and frees it, Frx turns a template's dataset name into a data source, and AbreConsultaFast opens
 * a pool query, returning false while no pool exists.
 */
#include "reports/DbFastReport.h"


TDbFrp* DbFrp = nullptr;

namespace {
// A function-local static is built on first use, so another file's static initialiser can register
// the hook whatever the initialisation order.
std::function<void()>& aoLiberar() {
  static std::function<void()> f;
  return f;
}
}  // namespace

TDbFrp::TDbFrp() {
  for (int i = 0; i < Quantidade; ++i) {
    zq_[i] = std::make_unique<TZQuery>();
    zq_[i]->SetName(QStringLiteral("Zq%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    ds_[i] = std::make_unique<TDataSource>(zq_[i].get());
  }
}

TDbFrp::~TDbFrp() {
  // Freed in reverse: the data sources let go of their queries first.
  for (int i = Quantidade - 1; i >= 0; --i) {
    ds_[i].reset();
    zq_[i].reset();
  }
}

TZQuery* TDbFrp::Zq(int n) const { return n >= 1 && n <= Quantidade ? zq_[n - 1].get() : nullptr; }
TDataSource* TDbFrp::DsZq(int n) const { return n >= 1 && n <= Quantidade ? ds_[n - 1].get() : nullptr; }

TDataSource* TDbFrp::Frx(const QString& nome) const {
  const QString n = nome.trimmed().toLower();
  if (!n.startsWith(QLatin1String("frx"))) return nullptr;
  // For example " FRX07 " becomes "frx07", then 7, then the source at index 6; "frxabc" fails the
  // conversion.
  bool ok = false;
  const int i = n.mid(3).toInt(&ok);
  return ok ? DsZq(i) : nullptr;
}

void DefineAoLiberarModuloFast(std::function<void()> f) { aoLiberar() = std::move(f); }

void AtivaModuloFastReport(const QString& Acao) {
  if (Acao == QLatin1String("1")) {
    if (!DbFrp) DbFrp = new TDbFrp;
  } else if (Acao == QLatin1String("0")) {
    // Runs before the delete, while the queries still exist.
    if (aoLiberar()) aoLiberar()();
    delete DbFrp;
    DbFrp = nullptr;
  }
}

bool AbreConsultaFast(int n, TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros) {
  if (!DbFrp) return false;
  TZQuery* z = DbFrp->Zq(n);
  z->Close();
  z->SetConnection(Conexao);
  return AbreConsultaParametros(z, Conexao, Sql, Parametros);
}
