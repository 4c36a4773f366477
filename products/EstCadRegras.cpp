/*
 * Works out what the product register shows and allows from the names, rights and settings handed
 * in; nothing here runs a statement or keeps state that changes. The hidden tabs join two sources
 * in AbasOcultas: the settings table, asked through the caller's Opcao, and the profile that
 * PerfilDoModulo derives from the two names. Price names pass from NomesDosPrecos into
 * LegendasDosPrecos, which adds the dollar and accelerator rules. Tab, field and save rules answer
 * with enums, lists or names that the caller must act on.
 */
#include "products/EstCadRegras.h"

#include "platform/KvItemLista.h"

// ---- Tabs

const std::vector<AbaPorConfiguracao>& AbasPorConfiguracao() {
  static const std::vector<AbaPorConfiguracao> abas = {
      {"PgPrecoHora", "estoqueabaprecohora"},
      {"PgGrade", "estoqueabagradever"},
      {"PgCotacao", "estoqueabacotacaover"},
      {"PgBrisvel", "estoqueababrisvelver"},
      {"PgFormula", "estoqueabaformulapersonalizadaver"},
      {"PgOficina", "estoqueabaoficinaver"},
      {"PgTablet", "estoqueabatabletver"},
      {"PgTemeri", "estoqueabatemeriver"},
      {"PgComissao", "estoqueabacomissaovendedorver"},
      {"PgHomePage", "estoqueabahomepagever"},
      {"PgProducao", "estoqueabaproducaover"},
  };
  return abas;
}

// Each profile tests both names before the next profile is tried, so the order settles conflicts:
// module "OFICINA" with the till's cloud name is Caixa. Names must match whole, in either case,
// and an empty cloud name matches none.
PerfilCadastro PerfilDoModulo(const QString& NomeModulo, const QString& NomeNuvem) {
  const auto nuvem = [&](const char* Nome) { return NomeNuvem.compare(QLatin1String(Nome), Qt::CaseInsensitive) == 0; };
  const auto modulo = [&](const char* Nome) {
    return NomeModulo.compare(QLatin1String(Nome), Qt::CaseInsensitive) == 0;
  };
  if (nuvem("zazozovederuvuvuzo") || modulo("KELVOR CAIXA")) return PerfilCadastro::Caixa;
  if (nuvem("deviriravaruzazidiro") || modulo("DURUDUD")) return PerfilCadastro::Restaurante;
  if (nuvem("rodorudadadevozedaza") || modulo("OFICINA")) return PerfilCadastro::Oficina;
  return PerfilCadastro::Outro;
}

// Restaurante leaves PgBrisvel to its setting and Oficina leaves PgOficina to its own; Caixa hides
// both.
QStringList AbasOcultasDoPerfil(PerfilCadastro Perfil) {
  switch (Perfil) {
    case PerfilCadastro::Caixa:
      return {QStringLiteral("PgBrisvel"), QStringLiteral("PgOficina"), QStringLiteral("PgTemeri"),
              QStringLiteral("PgProducao"), QStringLiteral("PgHomePage")};
    case PerfilCadastro::Restaurante:
      return {QStringLiteral("PgOficina"), QStringLiteral("PgTemeri"), QStringLiteral("PgProducao"),
              QStringLiteral("PgHomePage")};
    case PerfilCadastro::Oficina:
      return {QStringLiteral("PgBrisvel"), QStringLiteral("PgTemeri"), QStringLiteral("PgProducao"),
              QStringLiteral("PgHomePage")};
    // There is no default label, so a compiler that checks enum switches can report a new profile
    // left out here.
    case PerfilCadastro::Outro:
      break;
  }
  return {};
}

QStringList AbasOcultas(const std::function<bool(const QString& Chave)>& Opcao, const QString& NomeModulo,
                        const QString& NomeNuvem) {
  // Settings come first in table order, then the profile's tabs. Opcao is called for each table
  // row, so it must hold a callable.
  QStringList ocultas;
  for (const AbaPorConfiguracao& a : AbasPorConfiguracao())
    if (!Opcao(QString::fromLatin1(a.Chave))) ocultas << QString::fromLatin1(a.Pagina);
  // The contains test keeps a tab from being listed twice: for Caixa with the PgOficina setting
  // off, the tab is already there and is skipped.
  for (const QString& p : AbasOcultasDoPerfil(PerfilDoModulo(NomeModulo, NomeNuvem)))
    if (!ocultas.contains(p)) ocultas << p;
  return ocultas;
}

// Names are compared with case. A tab not listed here goes back to the product dataset with no
// save, so a new detail tab needs its own line.
AcaoAba AcaoDaAba(const QString& Pagina) {
  if (Pagina == u"PgGrade") return {AcaoAba::GradeNovo, false};
  if (Pagina == u"PgCotacao") return {AcaoAba::Cotacao, false};
  // Related units and hourly prices hang on the stored product: it is saved first.
  if (Pagina == u"PgEstoqueUnidade") return {AcaoAba::EstUnidade, true};
  if (Pagina == u"PgPrecoHora") return {AcaoAba::PrecoHora, true};
  if (Pagina == u"PgComissao") return {AcaoAba::VendedorCom, false};
  return {AcaoAba::Estoque, false};
}

// ---- Product list

QString SqlListaEstoque(const QString& CondicaoFiltro, const QString& ColunaOrdem) {
  // A filter of blanks counts as no filter, and ColunaOrdem is then ignored. A real filter must
  // bring its own "where", and its result has no row limit.
  if (!CondicaoFiltro.trimmed().isEmpty())
    return QStringLiteral("select * from estoque ") + CondicaoFiltro + QStringLiteral(" order by ") + ColunaOrdem;
  // The limit reads as offset 0 and 100 rows, so the newest updates come first and the rest are
  // cut.
  return QStringLiteral("select * from estoque order by atualizadodatahora desc limit 0,") +
         QString::number(LimiteListaEstoque);
}

QString TituloListaEstoque(int Contagem) {
  // The 100 in this text is fixed while the statement takes LimiteListaEstoque; change both
  // together.
  return QStringLiteral("Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  ") + QString::number(Contagem) +
         QStringLiteral(" Registro(s) Mostrado últimos 100 - Use Filtro");
}

bool FiltraPorEmpresa(const QStringList& EmpresasVisiveis, const QStringList& EmpresasDoGrupo) {
  // Only the sizes are compared, which relies on the visible companies being drawn from the group:
  // 2 of 3 filters, 3 of 3 does not.
  return EmpresasVisiveis.size() != EmpresasDoGrupo.size();
}

// ---- Captions

QStringList NomesDosPrecos(const QString& Simbolo, const QString& NomeVenda, const QString& NomePromocao,
                           const QString& NomeRevenda, const QString& NomePromocaoRevenda) {
  const QString s = Simbolo.isEmpty() ? QStringLiteral("R$") : Simbolo;
  const auto nome = [&](const QString& Nome, const char* Padrao) {
    // A name of blanks takes the default, while any other name is returned untouched, outer spaces
    // included. The defaults are read as UTF-8 because of the accents in "Promoção".
    return Nome.trimmed().isEmpty() ? s + QString::fromUtf8(Padrao) : Nome;
  };
  // LegendasDosPrecos reads this list by index, so the order is part of the contract.
  return {nome(NomeVenda, " Venda"), nome(NomePromocao, " Promoção"), nome(NomeRevenda, " Revenda"),
          nome(NomePromocaoRevenda, " Prom Revenda")};
}

LegendasPrecos LegendasDosPrecos(const QString& Simbolo, const QString& NomeVenda, const QString& NomePromocao,
                                 const QString& NomeRevenda, const QString& NomePromocaoRevenda,
                                 bool SemConversaoDolar) {
  const QString s = Simbolo.isEmpty() ? QStringLiteral("R$") : Simbolo;
  const QStringList nomes = NomesDosPrecos(s, NomeVenda, NomePromocao, NomeRevenda, NomePromocaoRevenda);
  // The values fill the struct by position; reordering the fields of LegendasPrecos would swap
  // captions without a compile error.
  LegendasPrecos l{s + QStringLiteral(" Compra"),
                   s + QStringLiteral(" Custo"),
                   s + QStringLiteral(" Custo Médio"),
                   QStringLiteral("Com em ") + s,
                   nomes[0],
                   nomes[1],
                   nomes[2],
                   nomes[3]};
  // Without the dollar table the prices read US$; the purchase and cost
  // captions are set after that and always carry the symbol.
  if (!SemConversaoDolar) {
    // Names given by the caller are overwritten too, not just the defaults.
    l.Venda = QStringLiteral("US$ Venda");
    l.Promocao = QStringLiteral("US$ Promoção");
    l.Revenda = QStringLiteral("US$ Revenda");
    l.PromocaoRevenda = QStringLiteral("US$ Promo Revenda");
  }
  // This must follow the dollar step, since it looks at the final caption: "R$ Venda" becomes "R$
  // &Venda", a custom name stays as it is, and "US$ Venda" gains the mark only when the symbol
  // itself is "US$".
  if (l.Venda == s + QStringLiteral(" Venda")) l.Venda = s + QStringLiteral(" &Venda");
  return l;
}

// ---- Fields

ValidacaoCampo ValidacaoDoCampo(const QString& Campo, bool PodeAlterar, bool PodeAlterarMinimo) {
  const QString c = Campo.toUpper();
  // The prices keep their own rules even for a user who may not alter the rest.
  if (c == u"PRECOVENDA" || c == u"PRECOCOMPRA" || c == u"PRECOCUSTO" || c == u"PRECOREVENDA" || c == u"PRECOPROMOCAO")
    return ValidacaoCampo::Propria;
  // Tested before the right to alter, so these two stay without validation even for a user who
  // lacks it.
  if (c == u"MARGEMLUCROREVENDA" || c == u"PRECOPROMOCAOREVENDA") return ValidacaoCampo::Nenhuma;
  // Without the right to the minimum, MINIMO falls to the last line and PodeAlterar decides it
  // like an ordinary field.
  if (c == u"MINIMO" && PodeAlterarMinimo) return ValidacaoCampo::Nenhuma;
  return PodeAlterar ? ValidacaoCampo::Manter : ValidacaoCampo::Negada;
}

const QStringList& TiposDeProduto() {
  // CorDaCelula compares product types with these exact spellings, accents included, so a change
  // here must be made there too.
  static const QStringList tipos = {QStringLiteral("Consumo"),    QStringLiteral("Locação"),
                                    QStringLiteral("Matéria Prima"), QStringLiteral("Patrimônio"),
                                    QStringLiteral("Produto"),    QStringLiteral("Serviço")};
  return tipos;
}

QString TipoDeProdutoDigitado(const QString& Texto) {
  // A negative index means no kind matched; it must be caught before at(), which needs a valid
  // position.
  const int i = kv::ItemDoTexto(TiposDeProduto(), Texto);
  return i < 0 ? QString() : TiposDeProduto().at(i);
}

// ---- Save

QStringList OrdemDeGravacao() {
  // The product goes first because related units and hourly prices hang on the stored product, the
  // same reason AcaoDaAba asks for a save before those tabs.
  return {QStringLiteral("Estoque"),    QStringLiteral("EstoqueLoja"), QStringLiteral("GradeNovo"),
          QStringLiteral("Cotacao"),    QStringLiteral("EstUnidade"),  QStringLiteral("PrecoHora"),
          QStringLiteral("VendedorCom")};
}
