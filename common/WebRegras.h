#pragma once
// The restricted web browser's rules, without widgets: which addresses a user may
// open (the sites an administrator listed for him in column homepage of his
// vendedor row, the maker's site and the addresses a supervisor typed while the
// window is open), how a typed or listed address is read, the home and current
// address of each browsing tab, and the user's stored e-mails.
//
// Every navigation of a browsing tab (typed, chosen, link, redirect, form, new
// window or pop-up) is asked of SitesPermitidos::Permite; the listed site is its
// host with its subdomains, so a bank listed as "www.banco.com.br" may send the
// user to "internet.banco.com.br", never to another site.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>

#include "platform/KvCor.h"

class TZConnection;
class TZQuery;

inline constexpr int AbasNavegacao = 9;   // browsing tabs 1 to 9
inline constexpr int LimiteEmails = 500;  // newest stored e-mails listed

// A typed or listed address as the browser opens it: trimmed, "http://" put in
// front when it names no scheme. Only http and https addresses with a host are
// web addresses; anything else (a local file, a script, an empty text) gives an
// invalid address.
QUrl NormalizaEndereco(const QString& Texto);

// The site of an address: its host in lower case and in ASCII form, without a
// final dot and without a leading "www."; empty for an address that is no web
// address.
QString SiteDoEndereco(const QUrl& Endereco);

class SitesPermitidos {
public:
  // Adds the site of a typed or listed address; false (nothing added) when the
  // text is no web address.
  bool Adiciona(const QString& Endereco);
  // Whether the browser may go to the address: a web address whose host is a
  // listed site or one of its subdomains.
  bool Permite(const QUrl& Endereco) const;
  bool Vazio() const { return sites_.isEmpty(); }

private:
  QStringList sites_;
};

// The addresses of the text of column homepage, one a line: trimmed, blank lines
// left out, each once, in their order.
QStringList LinhasDeSites(const QString& Texto);
// The addresses listed for the user (column homepage of his vendedor row).
QStringList SitesDoUsuario(TZConnection* Rede, const QString& Apelido);

// The maker's web site, opened in the maker's tab: setting "SiteFabricante" of
// section [Navegador] of kelvor.ini; empty by default (the tab then stays blank).
QString SiteFabricante(const QString& ArquivoIni);

// What the window offers the logged user.
struct ModoNavegador {
  bool Navega = false;  // the browsing tabs (right "webacesso"); otherwise only the e-mails
  bool Digita = false;  // may type a new address (user type "SUPERVISOR")
};
ModoNavegador ModoDoUsuario(bool TemDireitoWeb, const QString& TipoUsuario);

// The home and current address of each browsing tab (1 to 9). They outlive the
// window for the whole run: the opener keeps them and hands them to each window.
class EnderecosNavegador {
public:
  // An address opened in the tab: its home when it has none yet, else its
  // current address.
  void Abriu(int Aba, const QString& Endereco);
  QString Inicial(int Aba) const;
  QString Atual(int Aba) const;
  // The address the list selects on the tab: the current, else the home, else none.
  QString Selecao(int Aba) const;

private:
  struct Aba {
    QString Inicial, Atual;
  };
  const Aba* aba(int n) const;
  std::array<Aba, AbasNavegacao> abas_;
};

// The caption a browsing tab takes from the address opened in it.
QString LegendaAba(const QString& Endereco);

// Opens the user's newest stored e-mails (at most LimiteEmails, newest first) on
// the query, with the labels and formats the list shows.
bool AbreEmailsDoUsuario(TZQuery& Email, TZConnection* Rede, const QString& Apelido);
// The fields the e-mail list shows, in order.
const QStringList& CamposListaEmails();
// The caption of the content tab for a mail: its signature, else the tab's own.
QString LegendaConteudoEmail(const QString& Assinatura);

// Colours of a cell of the e-mail list: the selected cell yellow with black text,
// even rows light blue; false when the grid's own colours stay.
struct CoresCelula {
  TColor Fundo = clWindow;
  TColor Fonte = clBlack;
};
bool CoresCelulaEmail(int Linha, bool Selecionada, CoresCelula& Cores);

// Messages of the window.
QString TextoSeguranca(const QString& Apelido);
QString TextoEnderecoRecusado(const QString& Apelido, const QUrl& Endereco);
