/*
 * Builds the printed RPS or NFS-e as A4 pages and prepares its e-mail. Reading comes first: the
 * movement, its items and its header row are gathered into one document, with the tax values taken
 * from newly made batch lines and gaps filled from the note's XML. A builder then draws that
 * document from top to bottom, keeping one running height that the parts move down, and opens a
 * new sheet when the next block would not fit. The finished pages go to the preview, a PDF or a
 * message.
 */
#include "fiscal/nfse/NFSeImpressao.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include "platform/KvXmlAtributos.h"
#include <stdexcept>

#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/Dinheiro.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/mdfe/DamdfeMDFe.h"
#include "fiscal/nfe/DanfeFolha.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace nfse {

namespace {

using kv::rel::Alinhamento;
using kv::rel::FolhaDanfe;

// A value of the batch ("150,00", or a fixed zero written "0.00") as printed.
QString dinheiroImpressoNFSe(const QString& ValorLote) {
  // A missing value prints as zero, not as a blank box.
  if (ValorLote.trimmed().isEmpty()) return TextoDinheiro(Currency());
  QString v = ValorLote.trimmed();
  v.replace(QLatin1Char(','), QLatin1Char('.'));
  return TextoDinheiro(ArredondaDinheiro(v.toDouble()));
}

// Three decimals at most, without trailing zeros: 1.5 gives "1,500" and then "1,5"; 10 gives
// "10,000", then "10," and "10". The comma stops the loop, so the zeros of the whole part are
// kept.
QString quantidadeImpressaNFSe(double q) {
  QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', 3);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char(','))) t.chop(1);
  return t;
}

QString simNaoNFSe(bool v) { return v ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// The text of a settings choice after its code ("6 - Tributável …" gives
// "Tributável …"), trailing blanks cut.
QString textoEscolhaNFSe(const QString& Escolha) {
  // Cuts at the first " - ", so a later one stays in the text; a choice without one is printed
  // whole.
  const qsizetype i = Escolha.indexOf(QStringLiteral(" - "));
  return (i < 0 ? Escolha : Escolha.mid(i + 3)).trimmed();
}

// Takes a date-time or its ISO text. A text that does not parse is printed as it is rather than
// lost, and null prints nothing.
QString dataHoraImpressaNFSe(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  const QDateTime d = QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : v.toString().trimmed();
}

// The page's parts, in report units of an A4 portrait page.
constexpr double LarguraFolhaNFSe = 794, AlturaFolhaNFSe = 1123, MargemNFSe = 20;
// Height of one text line of a service. The row's height and the step between its lines both use
// it, so they stay in agreement.
constexpr double LinhaServicoNFSe = 11;

struct ColunaServicoNFSe {
  const char* Titulo;
  double Largura;  // 0: what the others leave
  Alinhamento Alinha;
};
// The order is tied to the values that servicos() lines up by index. Exactly one column may have
// width 0: the fixed ones take 382 of the 754 units and leave 372 for the description.
const ColunaServicoNFSe ColunasServicoNFSe[] = {
    {"CÓDIGO", 62, Alinhamento::Esquerda},       {"DESCRIÇÃO DO SERVIÇO", 0, Alinhamento::Esquerda},
    {"QTDE", 48, Alinhamento::Direita},          {"UNID.", 34, Alinhamento::Centro},
    {"VALOR UNIT.", 68, Alinhamento::Direita},   {"DESCONTO", 60, Alinhamento::Direita},
    {"VALOR TOTAL", 70, Alinhamento::Direita},   {"ISS %", 40, Alinhamento::Direita},
};

// Draws one document and is used once, as monta() moves the sheets out at the end. y_ is the top
// of the free space on the last sheet; each part draws there and moves it down.
class MontadorNFSe {
public:
  MontadorNFSe(const DocumentoNFSe& D, const OpcoesImpressaoNFSe& O) : d_(D), o_(O) {}

  kv::rel::Paginas monta() {
    kv::rel::Paginas r;
    const bool rps = o_.Modo == ModoImpressaoNFSe::RPS;
    r.Titulo = (rps ? QStringLiteral("RPS ") + d_.Tela.NumeroRPS : QStringLiteral("NFS-e ") + d_.NumeroNFSe);
    // The first sheet must exist before a part draws, since f() takes the last one.
    novaFolha();
    partes();
    servicos();
    // The taxation, the values and the remarks stay together on the last sheet.
    if (y_ + alturaFecho() > limite()) novaFolha();
    fecho();
    // The page total is known only now, so the footers are added in a second pass over the
    // finished sheets.
    const int n = static_cast<int>(folhas_.size());
    for (int i = 0; i < n; ++i) {
      FolhaDanfe& f = folhas_[i];
      f.texto(MargemNFSe, AlturaFolhaNFSe - 34, LarguraFolhaNFSe - 2 * MargemNFSe, 10,
              QStringLiteral("Página %1 de %2").arg(i + 1).arg(n), 6, false, Alinhamento::Direita,
              QStringLiteral("Pagina"));
      if (o_.Homologacao)
        f.texto(0, AlturaFolhaNFSe - 60, LarguraFolhaNFSe, 16,
                QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 12, true, Alinhamento::Centro,
                QStringLiteral("Homologacao"));
      r.Lista.push_back(std::move(f.P));
    }
    return r;
  }

private:
  // The content's limit is 1053 units; the homologation notice at 1063 and the page number at 1089
  // need the room below.
  double limite() const { return AlturaFolhaNFSe - 70; }
  double largura() const { return LarguraFolhaNFSe - 2 * MargemNFSe; }
  // Refers into a vector, so a reference taken before novaFolha() is no longer valid after it; ask
  // for it again.
  FolhaDanfe& f() { return folhas_.back(); }

  void novaFolha() {
    // Each sheet gets the full heading, which also sets y_, so the caller goes on drawing without
    // placing anything.
    folhas_.emplace_back();
    f().P.Largura = LarguraFolhaNFSe;
    f().P.Altura = AlturaFolhaNFSe;
    cabecalho();
  }

  // The issuer with its logo on the left; the document's title and numbers on
  // the right.
  void cabecalho() {
    const TelaNFSe& t = d_.Tela;
    const double x0 = MargemNFSe, y = MargemNFSe, w = largura(), h = 110;
    FolhaDanfe& fo = f();
    fo.retangulo(x0, y, w, h);
    const double wd = 230, xd = x0 + w - wd;
    // The text starts where DesenhaLogoDfe answers and ends 6 units before the right block, which
    // is 230 wide and begins at 544.
    const double xt = mdfetela::DesenhaLogoDfe(fo, x0, y, o_.Logo, false);
    const double wt = xd - xt - 6;
    fo.texto(xt, y + 6, wt, 14, t.EmitRazao, 10, true, Alinhamento::Esquerda, QStringLiteral("Emitente"));
    fo.texto(xt, y + 22, wt, 11,
             QStringLiteral("CNPJ: ") + mdfetela::CnpjCpfFormatado(t.EmitCNPJ.isEmpty() ? QString() : digitos(t.EmitCNPJ)) +
                 QStringLiteral("   Inscrição municipal: ") + t.EmitInscricaoMunicipal,
             7);
    fo.texto(xt, y + 34, wt, 11, juntaNFSe({t.EmitLogradouro, t.EmitNumero, t.EmitComp}, QStringLiteral(", ")), 7);
    fo.texto(xt, y + 46, wt, 11, juntaNFSe({t.EmitBairro, t.EmitCidade, t.EmitUF}, QStringLiteral(" - ")), 7);
    fo.texto(xt, y + 58, wt, 11,
             juntaNFSe({t.EmitCEP.isEmpty() ? QString() : QStringLiteral("CEP: ") + t.EmitCEP,
                        t.EmitFone.isEmpty() ? QString() : QStringLiteral("Fone: ") + t.EmitFone},
                       QStringLiteral("   ")),
             7);
    fo.linha(xd, y, xd, y + h);
    const bool rps = o_.Modo == ModoImpressaoNFSe::RPS;
    // An RPS shows its own number, series and date; a note shows its number, emission and protocol
    // and still names the RPS it came from.
    if (rps) {
      fo.texto(xd + 4, y + 6, wd - 8, 12, QStringLiteral("RECIBO PROVISÓRIO DE SERVIÇOS"), 8, true,
               Alinhamento::Centro, QStringLiteral("Titulo"));
      fo.texto(xd + 4, y + 20, wd - 8, 18, QStringLiteral("RPS"), 14, true, Alinhamento::Centro,
               QStringLiteral("Titulo"));
      fo.texto(xd + 6, y + 46, wd - 12, 12, QStringLiteral("Número do RPS: ") + t.NumeroRPS, 8, true);
      fo.texto(xd + 6, y + 60, wd - 12, 11, QStringLiteral("Série: ") + d_.Valor(QStringLiteral("SerieRps")), 7);
      fo.texto(xd + 6, y + 72, wd - 12, 11, QStringLiteral("Data de emissão: ") + t.DataEmissao, 7);
    } else {
      fo.texto(xd + 4, y + 6, wd - 8, 12, QStringLiteral("NOTA FISCAL DE SERVIÇO ELETRÔNICA"), 8, true,
               Alinhamento::Centro, QStringLiteral("Titulo"));
      fo.texto(xd + 4, y + 20, wd - 8, 18, QStringLiteral("NFS-e"), 14, true, Alinhamento::Centro,
               QStringLiteral("Titulo"));
      fo.texto(xd + 6, y + 46, wd - 12, 12, QStringLiteral("Número da NFS-e: ") + d_.NumeroNFSe, 8, true,
               Alinhamento::Esquerda, QStringLiteral("NumeroNFSe"));
      fo.texto(xd + 6, y + 60, wd - 12, 11, QStringLiteral("Emissão: ") + d_.Emissao, 7);
      fo.texto(xd + 6, y + 72, wd - 12, 11, QStringLiteral("Protocolo: ") + d_.Protocolo, 7);
      fo.texto(xd + 6, y + 84, wd - 12, 11,
               QStringLiteral("RPS nº ") + t.NumeroRPS + QStringLiteral(" série ") +
                   d_.Valor(QStringLiteral("SerieRps")),
               7);
    }
    // This gives 134; the box of the access key, which an RPS does not print, moves it to 160.
    y_ = y + h + 4;
    if (!rps && !d_.ChaveAcesso.isEmpty()) {
      fo.caixa(x0, y_, w, 22, QStringLiteral("CHAVE DE ACESSO DA NFS-e"), d_.ChaveAcesso, Alinhamento::Centro, 9, true);
      y_ += 26;
    }
    // Sheets after the first repeat the table's heading here, since services may go on there. The
    // first sheet gets it from partes(), below the parties.
    if (folhas_.size() > 1) {
      fo.texto(x0, y_, w, 10, QStringLiteral("Continuação"), 6, true);
      y_ += 12;
      cabecalhoServicos();
    }
  }

  static QString digitos(const QString& s) {
    QString r;
    for (QChar c : s)
      if (c.isDigit()) r += c;
    return r;
  }
  // Blank parts are left out together with their separator: "Rua A", "" and "Sala 2" give "Rua A,
  // Sala 2".
  static QString juntaNFSe(const QStringList& partes, const QString& sep) {
    QStringList l;
    for (const QString& p : partes)
      if (!p.trimmed().isEmpty()) l << p.trimmed();
    return l.join(sep);
  }

  // A row of boxes whose widths are shares of the line.
  void linhaCaixas(const QList<std::tuple<double, QString, QString>>& caixas) {
    // The shares of a row must add up to 1 to reach the right margin: 0.5 of 754 is 377. The row
    // takes 24, the boxes' 22 and a gap of 2.
    double x = MargemNFSe;
    for (const auto& [parte, titulo, valor] : caixas) {
      const double w = largura() * parte;
      f().caixa(x, y_, w, 22, titulo, valor);
      x += w;
    }
    y_ += 24;
  }

  void partes() {
    const TelaNFSe& t = d_.Tela;
    f().titulo(MargemNFSe, y_, largura(), QStringLiteral("PRESTADOR DE SERVIÇOS"));
    y_ += 11;
    linhaCaixas({{0.5, QStringLiteral("NOME / RAZÃO SOCIAL"), t.EmitRazao},
                 {0.2, QStringLiteral("CNPJ"), mdfetela::CnpjCpfFormatado(digitos(t.EmitCNPJ))},
                 {0.15, QStringLiteral("INSCRIÇÃO MUNICIPAL"), t.EmitInscricaoMunicipal},
                 {0.15, QStringLiteral("INSCRIÇÃO ESTADUAL"), t.EmitInscricaoEstadual}});
    f().titulo(MargemNFSe, y_, largura(), QStringLiteral("TOMADOR DE SERVIÇOS"));
    y_ += 11;
    // The CNPJ wins when both are filled in.
    const QString doc = t.ClienteCnpj.isEmpty() ? t.ClienteCpf : t.ClienteCnpj;
    linhaCaixas({{0.5, QStringLiteral("NOME / RAZÃO SOCIAL"), t.ClienteRazaoSocial},
                 {0.2, QStringLiteral("CPF / CNPJ"), doc},
                 {0.15, QStringLiteral("INSCRIÇÃO MUNICIPAL"), t.ClienteInscricaoMunicipal},
                 {0.15, QStringLiteral("INSCRIÇÃO ESTADUAL"), t.ClienteInscricaoEstadual}});
    linhaCaixas({{0.5, QStringLiteral("ENDEREÇO"),
                  juntaNFSe({t.ClienteEndereco, t.ClienteNumero, t.ClienteComplemento}, QStringLiteral(", "))},
                 {0.2, QStringLiteral("BAIRRO"), t.ClienteBairro},
                 {0.22, QStringLiteral("MUNICÍPIO"), t.ClienteCidade},
                 {0.08, QStringLiteral("UF"), t.ClienteUf}});
    linhaCaixas({{0.2, QStringLiteral("CEP"), t.ClienteCep},
                 {0.2, QStringLiteral("TELEFONE"), t.ClienteTelefone},
                 {0.6, QStringLiteral("E-MAIL"), t.ClienteEmail}});
    f().titulo(MargemNFSe, y_, largura(), QStringLiteral("DISCRIMINAÇÃO DOS SERVIÇOS"));
    y_ += 11;
    cabecalhoServicos();
  }

  double larguraColuna(const ColunaServicoNFSe& c) const {
    // The column with width 0 takes what is left; its own zero does not change the subtraction.
    if (c.Largura > 0) return c.Largura;
    double resto = largura();
    for (const auto& o : ColunasServicoNFSe) resto -= o.Largura;
    return resto;
  }

  void cabecalhoServicos() {
    double x = MargemNFSe;
    f().retangulo(MargemNFSe, y_, largura(), 12);
    for (const auto& c : ColunasServicoNFSe) {
      const double w = larguraColuna(c);
      f().texto(x + 2, y_ + 2, w - 4, 9, QString::fromUtf8(c.Titulo), 5, true, c.Alinha, QStringLiteral("Coluna"));
      x += w;
    }
    y_ += 14;
  }

  void servicos() {
    const kv::rel::Fonte fonte{QStringLiteral("Arial"), 7};
    // The width the description is drawn in, 372 less 4 units of margin. Breaking the lines by
    // another width would let them run over the next column or wrap too early.
    double wDescricao = 0;
    for (const auto& c : ColunasServicoNFSe)
      if (c.Largura == 0) wDescricao = larguraColuna(c) - 4;
    for (const ServicoImpressaoNFSe& s : d_.Servicos) {
      QStringList linhas = kv::rel::QuebraLinhas(fonte, s.Descricao, wDescricao, true);
      // An empty description still takes one line, or the row would have no height and the next
      // one would be drawn over it.
      if (linhas.isEmpty()) linhas << QString();
      const double h = linhas.size() * LinhaServicoNFSe;
      // A service is not split between sheets: at height 1030, three lines of 11 would reach 1063,
      // past 1053, so the whole row moves to a new sheet.
      if (y_ + h > limite()) novaFolha();
      // One entry per column, in the order of ColunasServicoNFSe. The empty second one holds the
      // place of the description, which is drawn from its broken lines, and keeps the index in
      // step.
      const QString valores[] = {s.Codigo,
                                 QString(),
                                 quantidadeImpressaNFSe(s.Quantidade),
                                 s.Unidade,
                                 TextoDinheiro(s.Unitario),
                                 TextoDinheiro(s.Desconto),
                                 TextoDinheiro(s.Total),
                                 TextoDinheiro(ArredondaDinheiro(s.Aliquota))};
      double x = MargemNFSe;
      int i = 0;
      for (const auto& c : ColunasServicoNFSe) {
        const double w = larguraColuna(c);
        if (c.Largura == 0) {
          for (int l = 0; l < linhas.size(); ++l)
            f().texto(x + 2, y_ + l * LinhaServicoNFSe, w - 4, LinhaServicoNFSe, linhas[l], 7, false, c.Alinha,
                      QStringLiteral("Servico"));
        } else {
          f().texto(x + 2, y_, w - 4, LinhaServicoNFSe, valores[i], 7, false, c.Alinha, QStringLiteral("Servico"));
        }
        x += w;
        ++i;
      }
      y_ += h;
    }
    f().linha(MargemNFSe, y_ + 1, MargemNFSe + largura(), y_ + 1);
    y_ += 4;
  }

  // The sum of what fecho() draws, 193 units: three titles of 11, five rows of 24 and the last box
  // with 40. It must follow each change there, or the closing part may run into the footer.
  static double alturaFecho() { return 11 + 24 * 2 + 11 + 24 * 3 + 11 + 40; }

  void fecho() {
    const TelaNFSe& t = d_.Tela;
    // v reads a field of the batch lines as text and din prints it as money; a field the batch
    // lacks reads as empty and so prints as zero.
    const auto v = [this](const char* k) { return d_.Valor(QLatin1String(k)); };
    const auto din = [&](const char* k) { return dinheiroImpressoNFSe(v(k)); };
    f().titulo(MargemNFSe, y_, largura(), QStringLiteral("TRIBUTAÇÃO"));
    y_ += 11;
    linhaCaixas({{0.34, QStringLiteral("TIPO DE TRIBUTAÇÃO"), textoEscolhaNFSe(t.TipoTrib)},
                 {0.33, QStringLiteral("NATUREZA DA TRIBUTAÇÃO"), textoEscolhaNFSe(t.NaturezaTrib)},
                 {0.33, QStringLiteral("REGIME ESPECIAL DE TRIBUTAÇÃO"), textoEscolhaNFSe(t.RegEspTrib)}});
    linhaCaixas({{0.14, QStringLiteral("ITEM DA LISTA DE SERVIÇO"), v("CodigoItemListaServico")},
                 {0.12, QStringLiteral("CNAE"), v("CodigoCnae")},
                 {0.16, QStringLiteral("CÓD. TRIBUTAÇÃO MUNICIPAL"), t.CodigoTributacaoMunicipio},
                 {0.22, QStringLiteral("MUNICÍPIO DA PRESTAÇÃO"),
                  juntaNFSe({t.EmitCidade, t.EmitUF}, QStringLiteral(" - "))},
                 {0.12, QStringLiteral("SIMPLES NACIONAL"), simNaoNFSe(v("OptanteSimplesNacional") == u"1")},
                 {0.12, QStringLiteral("INCENTIVO CULTURAL"), textoEscolhaNFSe(t.IncCultural)},
                 {0.12, QStringLiteral("ISS RETIDO"), textoEscolhaNFSe(t.IssRetido)}});
    f().titulo(MargemNFSe, y_, largura(), QStringLiteral("VALORES"));
    y_ += 11;
    const auto a = Alinhamento::Direita;
    // Shares the line equally among the boxes given: with five, each is 150.8 wide.
    const auto caixasValores = [&](const QList<std::pair<QString, QString>>& l) {
      double x = MargemNFSe;
      const double w = largura() / l.size();
      for (const auto& [titulo, valor] : l) {
        f().caixa(x, y_, w, 22, titulo, valor, a);
        x += w;
      }
      y_ += 24;
    };
    caixasValores({{QStringLiteral("VALOR DOS SERVIÇOS"), din("ValorServicos")},
                   {QStringLiteral("DEDUÇÕES"), din("ValorDeducoes")},
                   {QStringLiteral("DESCONTO INCONDICIONADO"), din("DescontoIncondicionado")},
                   {QStringLiteral("DESCONTO CONDICIONADO"), din("DescontoCondicionado")},
                   {QStringLiteral("BASE DE CÁLCULO"), din("BaseCalculo")}});
    caixasValores({{QStringLiteral("ALÍQUOTA ISS (%)"), din("AliquotaISS")},
                   {QStringLiteral("VALOR DO ISS"), din("ValorIss")},
                   {QStringLiteral("ISS RETIDO"), din("ValorIssRetido")},
                   {QStringLiteral("PIS"), din("ValorPis")},
                   {QStringLiteral("COFINS"), din("ValorCofins")}});
    // The last row keeps the same fifths: three boxes of 150.8, then the net value over the
    // remaining two, 301.6.
    double x = MargemNFSe;
    const double w = largura() / 5;
    for (const auto& [titulo, valor] : QList<std::pair<QString, QString>>{
             {QStringLiteral("INSS"), din("ValorInss")},
             {QStringLiteral("IR"), din("ValorIr")},
             {QStringLiteral("CSLL"), din("ValorCsll")}}) {
      f().caixa(x, y_, w, 22, titulo, valor, a);
      x += w;
    }
    f().caixa(x, y_, 2 * w, 22, QStringLiteral("VALOR LÍQUIDO"), din("ValorLiquidoNfse"), a, 10, true);
    y_ += 24;
    f().titulo(MargemNFSe, y_, largura(), QStringLiteral("OUTRAS INFORMAÇÕES"));
    y_ += 11;
    f().retangulo(MargemNFSe, y_, largura(), 36);
    // The competence is an ISO date in the batch; one that does not parse prints as an empty text
    // after its label.
    QStringList info{QStringLiteral("Movimento: ") + t.NumeroDocumento +
                     QStringLiteral("   Competência: ") +
                         QDate::fromString(v("Competencia"), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"))};
    if (o_.Modo == ModoImpressaoNFSe::RPS)
      info << QStringLiteral("Documento provisório: este RPS será substituído pela NFS-e.");
    for (int i = 0; i < info.size(); ++i)
      f().texto(MargemNFSe + 4, y_ + 3 + i * 11, largura() - 8, 10, info[i], 7, false, Alinhamento::Esquerda,
                QStringLiteral("Informacoes"));
    y_ += 40;
  }

  // References, not copies: the document and the options must outlive the builder.
  const DocumentoNFSe& d_;
  const OpcoesImpressaoNFSe& o_;
  std::vector<FolhaDanfe> folhas_;
  double y_ = 0;
};

}  // namespace

// Item 0 is the RPS; another index gives the note.
ModoImpressaoNFSe ObterModoImpressao(int ItemImpressao) {
  return ItemImpressao == 0 ? ModoImpressaoNFSe::RPS : ModoImpressaoNFSe::NFSe;
}

// The first line with the key wins, and a missing key gives an empty text.
QString DocumentoNFSe::Valor(const QString& Chave) const {
  for (const auto& [k, v] : Rps)
    if (k == Chave) return v;
  return {};
}

// Takes the first number, processing time and key found in infNFSe. The flag dentro keeps out
// elements of the same name outside that block. An empty or refused text gives empty fields, so
// callers need no check beforehand.
NotaNoXmlNFSe LeNotaDoXmlNFSe(const QString& Xml) {
  NotaNoXmlNFSe n;
  if (Xml.trimmed().isEmpty() || !kv::ExcessoDeAtributosXml(QStringView(Xml)).isEmpty()) return n;
  QXmlStreamReader r(Xml);
  bool dentro = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isEndElement() && r.name() == u"infNFSe") dentro = false;
    if (!r.isStartElement()) continue;
    if (r.name() == u"infNFSe") {
      dentro = true;
      QString id = r.attributes().value(QStringLiteral("Id")).toString();
      if (id.startsWith(QLatin1String("NFS"))) id = id.mid(3);
      if (n.Chave.isEmpty()) n.Chave = id;
    } else if (dentro && r.name() == u"nNFSe" && n.Numero.isEmpty()) {
      n.Numero = r.readElementText().trimmed();
    } else if (dentro && r.name() == u"dhProc" && n.Processamento.isEmpty()) {
      // The time is printed in the offset it was written with, not converted to this machine's;
      // one that does not parse is left empty.
      const QDateTime d = QDateTime::fromString(r.readElementText().trimmed(), Qt::ISODate);
      if (d.isValid()) n.Processamento = d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
  }
  return n;
}

bool LeDocumentoNFSe(TZConnection* Rede, const TelaNFSe& T, const QString& Xml, const QDateTime& Agora,
                     DocumentoNFSe& D, QString* Erro) {
  // Starts empty, so nothing of an earlier movement remains. When the method returns false, D may
  // be filled in part and is not fit to print.
  D = DocumentoNFSe();
  D.Tela = T;
  MovimentoLoteNFSe m;
  if (!LeMovimentoLoteNFSe(Rede, T, m, Erro)) return false;
  // The batch's own lines supply the printed values. Each "key=value" is split at the first equals
  // sign, so the value may contain another; lines without a key are dropped.
  for (const QString& l : LinhasLoteTx2(T, m, Agora)) {
    const qsizetype i = l.indexOf(QLatin1Char('='));
    if (i > 0) D.Rps << qMakePair(l.left(i), l.mid(i + 1));
  }
  const ParametrosSql doc{{QStringLiteral("numero"), T.NumeroDocumento}, {QStringLiteral("empresa"), T.Empresa}};
  TZQuery itens(Rede);
  // The table's name and the order are part of the SQL text, as neither can be a bound value;
  // number and company are bound.
  if (!AbreConsultaParametros(&itens, Rede,
                              QStringLiteral("select codigo,descricao,detalhada,qtde,unidade,precovenda,total,"
                                             "vldesconto,iss from ") +
                                  T.Tabelas.Itens +
                                  QStringLiteral(" where numero=:numero and empresa=:empresa") +
                                  SemItensRemovidosNFSe() + QStringLiteral(" order by ") + OrdemItensNFSe(T.Ordem),
                              doc)) {
    if (Erro) *Erro = QStringLiteral("não foi possível ler os itens do movimento ") + T.NumeroDocumento;
    return false;
  }
  for (; !itens.Eof(); itens.Next()) {
    const auto campo = [&](const char* c) { return itens.FieldByName(QLatin1String(c)); };
    ServicoImpressaoNFSe s;
    s.Codigo = campo("codigo")->AsString();
    // The detailed description is preferred. simplified() turns line breaks and runs of blanks
    // into single spaces, so a text of blanks alone counts as empty and the plain description is
    // used.
    const QString detalhada = campo("detalhada")->AsString().simplified();
    s.Descricao = detalhada.isEmpty() ? campo("descricao")->AsString().simplified() : detalhada;
    s.Unidade = campo("unidade")->AsString();
    s.Quantidade = campo("qtde")->AsFloat();
    s.Unitario = campo("precovenda")->AsFloat();
    s.Total = campo("total")->AsFloat();
    s.Desconto = campo("vldesconto")->AsFloat();
    s.Aliquota = campo("iss")->AsFloat();
    D.Servicos << s;
  }
  // The header row is optional here: if it cannot be read, its three fields stay empty, the XML
  // fills the number and the emission where it can, and the result is still true.
  TZQuery cab(Rede);
  if (AbreConsultaParametros(&cab, Rede,
                             QStringLiteral("select nf,emissao,protocolo from ") + T.Tabelas.Cabecalho +
                                 QStringLiteral(" where numero=:numero and empresa=:empresa"),
                             doc) &&
      !cab.Eof()) {
    D.NumeroNFSe = cab.FieldByName(QStringLiteral("nf"))->AsString().trimmed();
    D.Emissao = dataHoraImpressaNFSe(cab.FieldByName(QStringLiteral("emissao"))->Value());
    D.Protocolo = cab.FieldByName(QStringLiteral("protocolo"))->AsString().trimmed();
  }
  // A number equal to the protocol is the asynchronous send's provisional one,
  // not the note's.
  if (D.NumeroNFSe == D.Protocolo) D.NumeroNFSe.clear();
  // The stored row has priority and the XML fills the gaps, so this comes after the provisional
  // number is cleared. The access key comes from the XML alone.
  const NotaNoXmlNFSe x = LeNotaDoXmlNFSe(Xml);
  if (D.NumeroNFSe.isEmpty()) D.NumeroNFSe = x.Numero;
  if (D.Emissao.isEmpty()) D.Emissao = x.Processamento;
  D.ChaveAcesso = x.Chave;
  return true;
}

kv::rel::Paginas PaginasNFSe(const DocumentoNFSe& D, const OpcoesImpressaoNFSe& Opcoes) {
  return MontadorNFSe(D, Opcoes).monta();
}

// The preview is asked for exactly when a Visualiza function is given.
void SaidaPaginasNFSe(const kv::rel::Paginas& Paginas, const std::function<void(const kv::rel::Paginas&)>& Visualiza,
                      const QString& ArquivoPdf) {
  mdfetela::SaidaPaginasDfe(Paginas, static_cast<bool>(Visualiza), Visualiza, ArquivoPdf);
}

bool ContaEmailCompletaNFSe(TZConnection* Rede) {
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select conta,senha,servidor,emailporta,emailprotocolossl from configgeral "
                                             "limit 1"),
                              {}) ||
      q.Eof())
    return false;
  // All five fields must be filled, and blanks count as empty. A failed query or a missing row has
  // already answered false.
  for (const char* c : {"conta", "senha", "servidor", "emailporta", "emailprotocolossl"})
    if (q.FieldByName(QLatin1String(c))->AsString().trimmed().isEmpty()) return false;
  return true;
}

MensagemNFSe AvisoContaEmailNFSe() {
  return {QStringLiteral(", preencha os dados de E-mail na configuração geral do sistema."), QStringLiteral("Atenção")};
}

MensagemNFSe AvisoTomadorSemEmailNFSe() {
  return {QStringLiteral(", o e-mail do destinatário não está configurado. "), QStringLiteral("Atenção")};
}

MensagemNFSe AvisoSemNotaNFSe(const QString& Acao) {
  return {QStringLiteral(" não existe nota gerada para este movimento. impossivel ") + Acao + QStringLiteral(" !!!"),
          QStringLiteral("Informativo")};
}

QString AssuntoEmailNFSe() { return QStringLiteral("Nota Fiscal Eletrônica de Serviço"); }

std::optional<QStringList> PreparaEmailNFSe(const QString& Usuario, const kv::rel::Paginas& Paginas, QString* Erro) {
  const QStringList imagens = PreparaEmailRelatorio(Usuario, Paginas);
  // Without the PDF there is nothing to attach, so the caller gets no list of images, just the
  // reason.
  if (!QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\pdfrel.pdf")))) {
    if (Erro) *Erro = QStringLiteral("não foi possível gravar o PDF da nota");
    return std::nullopt;
  }
  // The two HTML pages are removed; one that does not exist is passed over, as the result of the
  // removal is not looked at.
  for (const char* a : {"\\webrelt.htm", "\\webrel.htm"}) QFile::remove(CaminhoPrograma(QLatin1String(a)));
  return imagens;
}

// The account's address serves as login and as sender, and its settings are read anew at each
// call. The outcome and the status text of the sending are passed on as they are.
ResultadoEmailPdfNFSe EnviaEmailPdfNFSe(TZConnection* Rede, const QString& Destino, const QString& ArquivoPdf) {
  const ContaEmail c = LeContaEmail(Rede);
  MensagemEmail m;
  m.Servidor = c.Servidor;
  m.Porta = c.Porta;
  m.Seguranca = ModoTlsEmail(c.Protocolo);
  m.Usuario = c.Conta;
  m.Senha = c.Senha;
  m.Remetente = c.Conta;
  m.ExcecaoServidor = c.ExcecaoServidor;
  m.ExcecaoSha256 = c.ExcecaoSha256;
  m.Para = Destino;
  m.Assunto = QStringLiteral("Teste envio de email");
  m.Texto = QStringList{QStringLiteral("Esta mensagem é um teste")};
  m.Anexos = QStringList{ArquivoPdf};
  const ResultadoEmail r = EnviaMensagemEmail(m);
  return {r.Enviado, r.Status};
}

}  // namespace nfse
