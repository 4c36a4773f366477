// The catalogues as the readers take them apart: every option line splits into
// its fields with a default, keys are unique, the print layouts and backup lines
// keep their format, and the global state holds them from its creation.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Catalogos.h"
#include "db/GenericoDb.h"

namespace {

struct Resumo {
  int linhas = 0, modulos = 0, grupos = 0, ligadas = 0, moveis = 0;
  bool operator==(const Resumo&) const = default;
};

void PrintTo(const Resumo& r, std::ostream* os) {
  *os << r.linhas << '/' << r.modulos << '/' << r.grupos << '/' << r.ligadas << '/' << r.moveis;
}

Resumo resume(const QStringList& catalogo, const QString& marcaMovel) {
  Resumo r;
  QSet<QString> chaves, modulos, grupos;
  for (const QString& linha : catalogo) {
    EXPECT_FALSE(linha.trimmed().isEmpty());
    const OpcaoCatalogo o = SeparaLinhaOpcao(linha, true);
    EXPECT_FALSE(o.Nome.isEmpty()) << linha.toStdString();
    EXPECT_FALSE(o.Principal.isEmpty()) << linha.toStdString();
    EXPECT_FALSE(o.Secundario.isEmpty()) << linha.toStdString();
    EXPECT_FALSE(o.Terciario.isEmpty()) << linha.toStdString();
    EXPECT_TRUE(o.Status == u"T" || o.Status == u"F") << linha.toStdString();
    EXPECT_TRUE(o.Mobile.isEmpty() || o.Mobile == marcaMovel) << linha.toStdString();
    // Quotes would travel into the statements that store the option.
    EXPECT_FALSE(linha.contains(u'\'')) << linha.toStdString();
    EXPECT_FALSE(chaves.contains(o.Nome.toLower())) << "chave repetida " << o.Nome.toStdString();
    chaves << o.Nome.toLower();
    modulos << o.Principal;
    grupos << o.Principal + u'|' + o.Secundario;
    ++r.linhas;
    r.ligadas += o.Status == u"T";
    r.moveis += !o.Mobile.isEmpty();
  }
  r.modulos = int(modulos.size());
  r.grupos = int(grupos.size());
  return r;
}

TEST(CatalogosTest, OpcoesSeparamEmCamposComPadrao) {
  // lines, modules, groups, on by default, with a handheld mark
  EXPECT_EQ(resume(CatalogoConfigBase(), QStringLiteral("VM")), (Resumo{502, 19, 69, 228, 59}));
  EXPECT_EQ(resume(CatalogoConfigBaseLocal(), QStringLiteral("GM")), (Resumo{101, 6, 21, 44, 8}));

  // Lines as the program's readers know them.
  const OpcaoCatalogo gertec =
      SeparaLinhaOpcao(CatalogoConfigBase().filter(QStringLiteral("{gertecsemsenha}")).value(0), true);
  EXPECT_EQ(gertec.Principal, u"Brisvel");
  EXPECT_EQ(gertec.Secundario, u"Atendimento Restaurante");
  EXPECT_EQ(gertec.Terciario, u"Micro terminal");
  EXPECT_EQ(gertec.Quaternario, u"Não solicitar senha para terminais Gertec");
  EXPECT_EQ(gertec.Status, u"F");
  EXPECT_EQ(
      CatalogoConfigBase().filter(QStringLiteral("{estoquenegativo}")).value(0),
      u"[Todos os Módulos]<Vendas + Pedido + Saída de Produto>(Permita estoque negativo){estoquenegativo}/T\\     &VM");
  EXPECT_EQ(CatalogoConfigBaseLocal().filter(QStringLiteral("{backupautomatico}")).value(0),
            u"[Todos os Módulos]<Geral>(Sempre Faça Backup na Saída do Sistema){backupautomatico}/T\\");
}

TEST(CatalogosTest, LayoutsDeImpressaoPorTipoDeMovimento) {
  const QStringList lista = CatalogoTotalImpressao();
  EXPECT_EQ(lista.size(), 226);
  QSet<QString> tipos, nomes;
  for (const QString& l : lista) {
    const qsizetype fim = l.indexOf(QLatin1String("] "));
    ASSERT_TRUE(l.startsWith(u'[') && fim > 1) << l.toStdString();
    tipos << l.mid(1, fim - 1);
    nomes << l.mid(fim + 2);
  }
  EXPECT_EQ(tipos.size(), 24);
  EXPECT_EQ(nomes.size(), 41);
  EXPECT_EQ(lista.filter(QStringLiteral("] Nota Simples A4")).filter(QRegularExpression(QStringLiteral("A4$"))).size(),
            23);
}

TEST(CatalogosTest, TabelasDoBackupComLocalizacao) {
  const QStringList lista = CatalogoArqBkp();
  EXPECT_EQ(lista.size(), 409);
  QSet<QString> tabelas;
  int locais = 0;
  QStringList daMaquina;
  for (const QString& l : lista) {
    ASSERT_TRUE(l.startsWith(u'(')) << l.toStdString();
    EXPECT_EQ(l.indexOf(u'['), 60) << l.toStdString();
    EXPECT_EQ(l.indexOf(u'@'), std::max<qsizetype>(85, l.indexOf(u']') + 1)) << l.toStdString();
    EXPECT_LT(l.indexOf(u')'), 60) << l.toStdString();
    const QString tabela = l.mid(61, l.indexOf(u']') - 61).trimmed().toLower();
    tabelas << tabela;
    const QChar local = l.at(l.indexOf(u'@') + 1);
    EXPECT_TRUE(local == u'R' || local == u'L');
    locais += local == u'L';
    if (local == u'L') daMaquina << tabela + u'|' + l.mid(1, l.indexOf(u')') - 1) + u'|' + l.mid(l.indexOf(u'@') + 2).trimmed();
  }
  // 391 tables of the shared database (dentista on three lines, preco and pesquisa on
  // two) and the workstation's 14, with their descriptions.
  EXPECT_EQ(tabelas.size(), 405);
  EXPECT_EQ(locais, 14);
  EXPECT_EQ(daMaquina, (QStringList{"ajuste|Est - Ajuste de Estoque|",
                                    "configcarne|Est - Configuração de Carnê|<C>",
                                    "etentrega|Est - Entrega - carreto|",
                                    "etfabrica|Est - Entrega - Fábrica|",
                                    "etmanutencao|Est - Entrega - manutenção loja|",
                                    "etmontagem|Est - Entrega - montagem|",
                                    "etocorrencia|Est - Entrega - ocorrência|",
                                    "margem|Est - Margem para comissao|",
                                    "configdp|Fin - Configuração de Fatura|",
                                    "cfgrlblob|Ger - Configuração Local Todos os Módulos check|",
                                    "configgrl|Ger - Configuração Local Todos os Módulos|",
                                    "ipsincronia|Ger - Ip sincronia replicação|",
                                    "registroe116|Spd - Tabela Registro E116|",
                                    "registroe250|Spd - Tabela Registro E250|"}));
  EXPECT_FALSE(tabelas.contains(QStringLiteral("software")));
  EXPECT_FALSE(tabelas.contains(QStringLiteral("pocketof")));
  EXPECT_TRUE(tabelas.contains(QStringLiteral("configfiscal")));
  EXPECT_EQ(lista.filter(QStringLiteral("[AMIGOS]")).value(0),
            QStringLiteral("(Ger - Telefone de Amigos)").leftJustified(60) + QStringLiteral("[AMIGOS]") +
                QString(17, u' ') + QStringLiteral("@R"));
}

TEST(CatalogosTest, EstadoGlobalGuardaOsCatalogos) {
  const TVariaveis v;
  EXPECT_EQ(v.ConfigBase, CatalogoConfigBase());
  EXPECT_EQ(v.ConfigBaseLocal, CatalogoConfigBaseLocal());
  EXPECT_EQ(v.TotalImpressao, CatalogoTotalImpressao());
  EXPECT_EQ(v.ArqBkp, CatalogoArqBkp());
  EXPECT_EQ(DataCatalogoConfiguracao, u"11/05/2019");
  EXPECT_EQ(DataCatalogoMaquina, u"01/05/2020");
}

}  // namespace

// Each catalogue is a resource file of the program: UTF-8 text, one catalogue line
// a text line ending in a line feed, no blank or carriage-return line, read back
// as the catalogue line for line.
TEST(CatalogosTest, CatalogosLidosDosArquivosDoPrograma) {
  const struct {
    const char* arquivo;
    QStringList (*catalogo)();
    qsizetype linhas;
  } casos[] = {{"rede.txt", CatalogoConfigBase, 502},
               {"local.txt", CatalogoConfigBaseLocal, 101},
               {"impressao.txt", CatalogoTotalImpressao, 226},
               {"backup.txt", CatalogoArqBkp, 409},
               {"direitos.txt", CatalogoSenhaBase, 1837}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const QStringList lista = c.catalogo();  // the first use registers the resources
    QFile f(QStringLiteral(":/kelvor/catalogos/") + QLatin1String(c.arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(bytes);
    EXPECT_FALSE(utf8.hasError());
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_EQ(lista.size(), c.linhas);
    EXPECT_EQ(lista, texto.chopped(1).split(u'\n'));
  }
}
