#pragma once
// An embedded web browser: one page view with its own profile, navigation held by a
// filter, JavaScript run in the page with its answer returned later.
//
// The engine (Qt WebEngine) is large and optional: where the program is built without
// it, the same class shows that the browser is not available in this installation
// and Disponivel() is false. No engine header leaks from here.
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

class KvNavegador : public QWidget {
  Q_OBJECT
public:
  struct Opcoes {
    bool privado = false;          // off-the-record profile: nothing is cached or kept
    bool scripts = true;           // JavaScript of the page
    bool conteudoRemoto = true;    // false: only local files and the given HTML load
  };

  explicit KvNavegador(QWidget* parent = nullptr);
  KvNavegador(const Opcoes& opcoes, QWidget* parent = nullptr);
  ~KvNavegador() override;

  // Whether this installation has the browser engine.
  static bool Disponivel();
  // The text shown in place of the page where it has none.
  static QString TextoIndisponivel();

  // Every navigation of the page (typed, link, redirect, form, new window or pop-up)
  // and every document it loads inside itself (a frame, a frame made by a script, an
  // <object> or <embed>, and their redirects) is asked of the filter; a refused one
  // does not load and Recusado is raised. Inline content (data:, about:) needs no leave.
  // Without a filter every navigation is allowed.
  void DefineFiltro(std::function<bool(const QUrl&)> permite);

  void Abre(const QUrl& endereco);
  // Shows the HTML as a page of the given base address (a local file's address).
  void MostraHtml(const QString& html, const QUrl& base);
  void Voltar();
  void Avancar();
  void Recarregar();
  void Parar();
  QUrl Endereco() const;

  // Runs the script in the page; the answer reaches the callback later, on the main
  // thread (an invalid value when the engine is missing).
  void ExecutaScript(const QString& script, std::function<void(const QVariant&)> resposta = {});

Q_SIGNALS:
  void Carregando();
  void Carregado(bool ok);
  void Recusado(const QUrl& endereco);

private:
  struct Impl;
  Impl* d_;
};
