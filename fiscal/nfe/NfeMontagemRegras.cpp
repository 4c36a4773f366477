#include "fiscal/nfe/NfeMontagemRegras.h"

#include <cmath>

#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovRegras.h"
#include "tables/TabListas.h"

namespace nfetela {

namespace {

bool cfopEntre(int c, int a, int b) { return c >= a && c <= b; }

}  // namespace

bool CfopDevolucao(int c) {
  static const int faixas[][2] = {
      {1201, 1204}, {1208, 1209}, {1410, 1411}, {1503, 1506}, {1553, 1553}, {1660, 1662}, {1918, 1919},
      {2201, 2204}, {2208, 2209}, {2410, 2411}, {2503, 2506}, {2553, 2553}, {2660, 2662}, {2918, 2919},
      {3201, 3202}, {3211, 3211}, {3503, 3503}, {3553, 3553}, {5201, 5202}, {5208, 5210}, {5410, 5413},
      {5503, 5503}, {5553, 5553}, {5555, 5556}, {5660, 5662}, {5918, 5919}, {5921, 5921}, {6201, 6202},
      {6208, 6210}, {6410, 6413}, {6503, 6503}, {6553, 6553}, {6555, 6556}, {6660, 6662}, {6918, 6919},
      {6921, 6921}, {7201, 7202}, {7210, 7211}, {7553, 7553}, {7556, 7556}};
  for (const auto& f : faixas)
    if (cfopEntre(c, f[0], f[1])) return true;
  return false;
}

bool CfopCombustivel(int c) {
  return cfopEntre(c, 1651, 1653) || cfopEntre(c, 1658, 1664) || cfopEntre(c, 2651, 2653) ||
         cfopEntre(c, 2658, 2664) || cfopEntre(c, 3651, 3653) || cfopEntre(c, 5651, 5667) ||
         cfopEntre(c, 6651, 6667) || c == 7651 || c == 7654 || c == 7667;
}

QString CodigoTributarioItem(const QString& codigo, bool simples) {
  return nfcetela::CodigoTributarioDigitado(codigo, simples);
}

double DescontoDaLinhaNFe(const QString& TipoLinha, double VlDesconto, double Quantidade) {
  return DescontoDeCadaUnidade(TipoLinha) ? VlDesconto * Quantidade : VlDesconto;
}

double ValorProdutoItem(double qtde, double preco, bool arredonda, double gravado, double desconto,
                        double acrescimo) {
  const double bruto = qtde * preco;
  const double calculado = arredonda ? ArredondaDuasCasas(bruto) : TruncaDuasCasas(bruto + 1e-9);
  const double linha = ArredondaDuasCasas(gravado + desconto - acrescimo);
  return std::abs(linha - bruto) < 0.01 - 1e-9 ? linha : calculado;
}

QString GtinDoItem(const QString& codigo, bool serial, bool envia) {
  const QString c = codigo.trimmed();
  bool digitos = !c.isEmpty();
  for (const QChar ch : c)
    if (!ch.isDigit()) digitos = false;
  if (c.isEmpty() || serial || !envia || !digitos || c.size() < 8) return QStringLiteral("SEM GTIN");
  return c;
}

QString NumeroDuplicata(const QString& documento) {
  const int f = documento.indexOf(QLatin1String("-F"));
  // An instalment past the 99th keeps its whole number ("-F100" is 100, not 010).
  const QString n = (f >= 0 ? SufixoDaEntrada(documento).mid(2) : documento.mid(1, 2)).toUpper();
  return n.rightJustified(3, u'0');
}

QString BandeiraNFe(const QString& nome) {
  const QString n = nome.toLower();
  static const char* marcas[] = {"visa", "mastercard", "american", "sorocred", "diners",
                                 "elo",  "hipercard",  "aura",     "cabal"};
  for (int i = 0; i < 9; ++i)
    if (n.contains(QLatin1String(marcas[i]))) return QStringLiteral("0%1").arg(i + 1);
  return QStringLiteral("99");
}

QString TipoPagamentoNFe(const QString& nome, const QString& rede, const QString& tipoPagamento, bool aVista) {
  const QString n = nome.toLower();
  if (n.contains(QLatin1String("dinheiro"))) return QStringLiteral("01");
  if (!rede.trimmed().isEmpty()) return aVista ? QStringLiteral("04") : QStringLiteral("03");
  const QString t = TipoPagamentoGuardado(tipoPagamento);
  const bool semTipo = tipoPagamento.trimmed().isEmpty();
  const QString semAcento = RemoveAcentos(nome).toLower();
  if ((semTipo && !semAcento.isEmpty() &&
       QStringLiteral("consulta cheque, cheque, cheque-pre, cheque pre, chq").contains(semAcento)) ||
      t == u"CHEQUE")
    return QStringLiteral("02");
  struct Regra {
    const char* nome;
    const char* tipo;
    const char* codigo;
  } static const regras[] = {{"alimenta", "VALE ALIMENTAÇÃO", "10"}, {"refei", "VALE REFEIÇÃO", "11"},
                             {"presente", "VALE PRESENTE", "12"},    {"combust", "VALE COMBUSTÍVEL", "13"},
                             {"loja", "CRÉDITO LOJA", "05"},         {"duplicata", "DUPLICATA MERCANTIL", "14"},
                             {"sem pagamento", "SEM PAGAMENTO", "90"}};
  for (const Regra& r : regras)
    if ((n.contains(QString::fromUtf8(r.nome)) && semTipo) || t == QString::fromUtf8(r.tipo))
      return QString::fromLatin1(r.codigo);
  return QStringLiteral("99");
}

QList<double> RateioIgual(double valor, int itens) {
  QList<double> r;
  if (itens <= 0) return r;
  const double parte = TruncaCasas(valor / itens, 2);
  for (int i = 0; i < itens; ++i) r << parte;
  r.last() = ArredondaDuasCasas(valor - parte * (itens - 1));
  return r;
}

QList<double> RateioPorValor(double valor, const QList<double>& valores) {
  double soma = 0;
  for (double v : valores) soma += v;
  if (valores.isEmpty()) return {};
  if (soma <= 0) return RateioIgual(valor, valores.size());
  QList<double> r;
  double usado = 0;
  for (int i = 0; i < valores.size(); ++i) {
    const double parte = i + 1 == valores.size() ? ArredondaDuasCasas(valor - usado)
                                                  : TruncaCasas(valor * valores[i] / soma, 2);
    usado += parte;
    r << parte;
  }
  return r;
}

QString TextoTributosNFe(double importado, double nacional, double estadual) {
  const QString f = QStringLiteral("#,##0.00");
  return QStringLiteral("Valor Aproximado dos Tributos R$ : ") + FormatFloat(f, importado) +
         QStringLiteral(" Federal importação ") + FormatFloat(f, nacional) + QStringLiteral(" Federal Nacional ") +
         FormatFloat(f, estadual) + QStringLiteral(" Estadual ") + QStringLiteral(" Fonte: IBPT");
}

QString ObservacaoSimplesNacional(const QString& obs, double valor, double aliquota) {
  if (obs.contains(QStringLiteral("Documento emitido por ME ou EPP optante pelo simples nacional,"))) return obs;
  const QString f = QStringLiteral("#,##0.00");
  const QString texto = QStringLiteral(
                            "Documento emitido por ME ou EPP optante pelo simples nacional, não gera direito a "
                            "crédito fiscal de IPI. Permite o aproveitamento de crédito de icms no valor de R$") +
                        FormatFloat(f, valor) + QStringLiteral(" correspondente a aliquota de ") +
                        FormatFloat(f, aliquota) +
                        QStringLiteral("% nos termos do artigo 23 da lei complementar nº 123, de 2006");
  if (obs.trimmed().isEmpty()) return texto;
  return obs + QStringLiteral("\n\r") + texto;
}

QString IndicadorPresenca(const QString& t) {
  if (t == u"Presencial") return QStringLiteral("1");
  if (t == u"Internet") return QStringLiteral("2");
  if (t == u"Teleatendimento") return QStringLiteral("3");
  if (t == u"Outros") return QStringLiteral("9");
  return QStringLiteral("0");
}

QString ModalidadeFrete(int i) {
  switch (i) {
    case 0: return QStringLiteral("0");
    case 1: return QStringLiteral("1");
    case 2: return QStringLiteral("2");
    case 3: return QStringLiteral("9");
    default: return QString();
  }
}

}  // namespace nfetela
